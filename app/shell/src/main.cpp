// The program's entry: everything happens in run().
#include "shell.hpp"

namespace norvel {
extern const EmbeddedAssets embedded_assets;
}

int main(int argc, char** argv) { return norvel::run(argc, argv, norvel::embedded_assets); }
