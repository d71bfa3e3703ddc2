// The page's HTTP client: requests of the pages to the product's web origin,
// made by libcurl in the shell because the page's own security policy lets
// it reach no other origin than its own.
//
// Scope: https only, the origin's exact host, its default port, no user
// name or password in the address; a redirect is followed only when its
// target lies in the same scope (at most `max_redirects` of them), so no
// request ever leaves the origin. Every HTTP status is answered as a
// response; the statuses 101, 103, 204, 205 and 304, and every answer to a
// HEAD request, carry no body.
//
// The page sees five commands (each granted per window with the origin's
// URL scope):
//   plugin:http|fetch        {clientConfig: {method, url, headers: [[name,
//                            value]...], data: [bytes] or null}} -> request id
//   plugin:http|fetch_send   {rid} -> {status, statusText, url, headers:
//                            [[name, value]...], rid: body id or null}
//   plugin:http|fetch_read_body {rid} -> {data: Base64 of up to 64 KiB,
//                            done}; the body id is forgotten once done
//   plugin:http|fetch_cancel {rid} -> null (a pending or running request
//                            ends with "request cancelled")
//   plugin:http|fetch_cancel_body {rid} -> null (the body is dropped)
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform.hpp"

namespace norvel {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct PageHttpOptions {
  std::string origin;  // "https://norvel.app": scheme and host, nothing else
  std::optional<std::filesystem::path> ca_file;  // none: the system's certificates
  // Test builds only: "host:port:address:port" (libcurl's connect-to form)
  // sends the origin's connections to a local server; certificates are
  // still checked against the origin's host name.
  std::optional<std::string> connect_to;
  std::chrono::milliseconds connect_timeout{10'000};
  std::chrono::milliseconds timeout{30'000};  // one request, redirects included
  std::uint64_t max_response_bytes = 4 * 1024 * 1024;  // body of one response
  std::uint64_t max_request_bytes = 1024 * 1024;       // body the page sends
  int max_redirects = 5;
  std::size_t max_open = 64;  // requests and unread bodies held for the page
};

struct PageHttpRequest {
  std::string method;
  std::string url;
  HeaderList headers;
  std::string body;
};

struct PageHttpResponse {
  long status = 0;
  std::string url;  // the address that answered, after redirects
  HeaderList headers;
  std::string body;
};

// The address in libcurl's normal form when it lies in the origin's scope
// (https, the origin's host in any letter case, no port or 443, no user
// information); otherwise the error "url not allowed: {url}".
Expected<std::string, std::string> url_in_origin(std::string_view origin, std::string_view url);

// Whether the status's response carries no body (101, 103, 204, 205, 304).
bool status_without_body(long status);

// Checks method and headers as the page gives them: the method a token
// other than CONNECT and TRACE, names tokens, values free of control bytes
// but horizontal tab (0x00-0x08, 0x0A-0x1F, 0x7F), and none of the headers that the client itself manages (Host,
// Content-Length, Transfer-Encoding, Connection).
Expected<void, std::string> check_request_form(const PageHttpRequest& request);

// Performs the request and its redirects inside the origin of `options`
// and, when `scope` is not empty, inside its URL patterns too. `cancelled`
// is asked while it runs; true ends it with "request cancelled".
Expected<PageHttpResponse, std::string> perform_page_request(const PageHttpOptions& options,
                                                             PageHttpRequest request,
                                                             const std::vector<std::string>& scope,
                                                             const std::function<bool()>& cancelled);

// The application-wide state of the plug-in: its options and the requests
// and bodies that the pages hold by id.
class PageHttpClient {
 public:
  explicit PageHttpClient(PageHttpOptions options) : options_(std::move(options)) {}
  const PageHttpOptions& options() const { return options_; }

  Expected<std::uint32_t, std::string> add_request(PageHttpRequest request);
  // Takes the request out for sending; none for an unknown id.
  struct Taken {
    PageHttpRequest request;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };
  std::optional<Taken> take_request(std::uint32_t id);
  // Marks a request cancelled (pending or running); an unknown id is no error.
  void cancel_request(std::uint32_t id);
  // Forgets a running request once it has ended.
  void request_ended(std::uint32_t id);
  std::uint32_t add_body(std::string body);
  // The next chunk of a body and whether it was the last; none for an
  // unknown id.
  std::optional<std::pair<std::string, bool>> read_body(std::uint32_t id, std::size_t chunk);
  void drop_body(std::uint32_t id);

 private:
  struct Held {
    std::optional<PageHttpRequest> request;  // none once sending
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  };
  struct Body {
    std::string bytes;
    std::size_t offset = 0;
  };
  PageHttpOptions options_;
  std::mutex mutex_;
  std::uint32_t next_id_ = 1;
  std::map<std::uint32_t, Held> requests_;
  std::map<std::uint32_t, Body> bodies_;
};

// Runs one plug-in command "plugin:http|..." for a page that holds `grant`
// (whose URL scope the request must also match). The client is the App's
// PageHttpClient state, registered with the product's web origin on first
// use when none is.
void run_http_command(CommandRequest& request, const PermissionGrant& grant);

}  // namespace norvel
