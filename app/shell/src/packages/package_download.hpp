// Downloads from the data server: one HTTPS GET into memory under a size cap,
// every failure turned into the short text that a package check returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kavra/expected.hpp"

namespace norvel {

// The HTTP client of one package check. Only https is spoken, on the first
// request and on every redirect; no header of our own is sent. With a fetch
// program each request runs in a child process, and this process never
// loads the client's TLS stack.
class PackageClient {
 public:
  struct Options {
    std::chrono::milliseconds timeout{30'000};  // the whole request, connect to last byte
    std::optional<std::filesystem::path> ca_file;  // none: the system's certificates
    // Asked while a request runs (at least once a second): true ends it at
    // once with "the package check was stopped". Empty: never.
    std::function<bool()> cancelled;
    // The program that downloads in a child process of its own
    // (package_fetch_child.hpp); none: in this process.
    std::optional<std::filesystem::path> fetch_program;
  };
  // The client's own error text when it cannot be made.
  static kavra::Expected<PackageClient, std::string> create(Options options);

  PackageClient(PackageClient&&) noexcept;
  PackageClient& operator=(PackageClient&&) noexcept;
  ~PackageClient();

  // The body of `url`, at most `cap` bytes (a body of exactly `cap` passes).
  // Errors: "offline or unreachable" when no response head arrives; "{url}:
  // {code} {reason}" for a final status outside 200..299; "{url}: too large"
  // when the announced length or the bytes received pass the cap; the
  // client's own text when the body fails on its way (the time-out included).
  kavra::Expected<std::string, std::string> fetch_limited(const std::string& url, std::uint64_t cap);

 private:
  struct Handle;
  explicit PackageClient(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

// "404 Not Found"; a code without a standard phrase gets "<unknown status code>".
std::string http_status_text(long code);

}  // namespace norvel
