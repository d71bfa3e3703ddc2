// A stand-in for the program as a download child in the package tests: it
// answers the one argument that the program answers before anything else.
#include <string_view>

#include "packages/package_fetch_child.hpp"

int main(int argc, char** argv) {
  if (argc == 2 && argv[1] == norvel::kPackageFetchArgument) return norvel::run_package_fetch_child();
  return 2;
}
