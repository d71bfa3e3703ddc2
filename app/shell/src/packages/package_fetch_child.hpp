// A package download in a short-lived child process. The HTTP client and its
// TLS stack (libcurl, OpenSSL, GnuTLS and what they load) then run only in
// the child: once it ends, nothing of them stays in the program's own
// process, which otherwise kept some 2 MB of their pages and heap for its
// whole run after the first check.
//
// The child is a program started with one fixed argument and nothing else
// on its command line; the request (address, cap, time-out, certificate
// file) goes to its standard input, the answer comes back on its standard
// output:
//   "body <n>\n" followed by exactly n bytes (the body), or
//   "error <n>\n" followed by exactly n bytes (the client's error text),
// and the child exits with 0. Anything else (no answer, a cut or malformed
// one, a body above the cap, a non-zero exit, a signal) is a failure of the
// download, never a body.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kavra/expected.hpp"

namespace norvel {

// The argument that makes the program a download child (run() answers it
// before anything else starts).
inline constexpr std::string_view kPackageFetchArgument = "--package-fetch-child";

struct ChildFetchRequest {
  std::string url;
  std::uint64_t cap = 0;
  std::chrono::milliseconds timeout{30'000};
  std::optional<std::filesystem::path> ca_file;
};

// Runs `program` with kPackageFetchArgument as its one argument and hands it
// the request. `cancelled` is asked at least once a second while the child
// runs; true ends the child at once with "the package check was stopped".
// A child still running well past the request's time-out is ended too.
kavra::Expected<std::string, std::string> fetch_in_child(const std::filesystem::path& program,
                                                        const ChildFetchRequest& request,
                                                        const std::function<bool()>& cancelled);

// The child's side: reads the request from standard input, downloads in
// this process and writes the answer to standard output. Its exit code: 0
// once an answer is written, 2 for a request that does not read.
int run_package_fetch_child();

}  // namespace norvel
