// A JSON fixture of engine/tests/fixtures read whole, for the event suites
// and the benchmarks that share those files.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace kavra::testing_support {

// The file's bytes; empty when it cannot be read.
inline std::string fixture_text(const char* name) {
  std::ifstream in(std::string(KAVRA_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kavra::testing_support
