#include "package_download.hpp"

#include <curl/curl.h>
#include <glib.h>

#include <mutex>
#include <string_view>

#include "package_fetch_child.hpp"

namespace norvel {

namespace {

struct Transfer {
  CURL* curl = nullptr;
  std::uint64_t cap = 0;
  std::string body;
  bool final_head = false;  // the response that the client delivers has arrived
  bool has_location = false;  // the head under way names a redirect target
  long status = 0;
  bool too_large = false;
  bool refused_status = false;
};

// Called per header line; the empty line ends a response head. Heads of
// redirects that the client follows are passed over: the status and length
// that count are those of the response finally delivered.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) transfer.has_location = false;  // a new head begins
  if (line.size() > 9 && g_ascii_strncasecmp(line.data(), "location:", 9) == 0) transfer.has_location = true;
  if (line != "\r\n" && line != "\n") return length;
  long code = 0;
  curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &code);
  if (code < 200) return length;  // an interim 1xx head
  // The client follows a redirect that names its target (https only).
  if (code >= 300 && code < 400 && transfer.has_location) return length;
  transfer.final_head = true;
  transfer.status = code;
  if (code > 299) {
    transfer.refused_status = true;  // the body of an error is not wanted
    return 0;
  }
  curl_off_t announced = -1;
  curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced >= 0 && static_cast<std::uint64_t>(announced) > transfer.cap) {
    transfer.too_large = true;  // refused before a byte of the body is kept
    return 0;
  }
  return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  // body.size() <= cap, so cap - body.size() cannot wrap.
  if (length > transfer.cap - transfer.body.size()) {
    transfer.too_large = true;
    return 0;
  }
  transfer.body.append(data, length);
  return length;
}

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct PackageClient::Handle {
  CURL* curl = nullptr;  // none when a child process downloads
  char error[CURL_ERROR_SIZE] = {};
  std::function<bool()> cancelled;
  std::optional<ChildFetchRequest> child;  // the child's settings (url and cap per request)
  std::filesystem::path fetch_program;
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

PackageClient::PackageClient(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
PackageClient::PackageClient(PackageClient&&) noexcept = default;
PackageClient& PackageClient::operator=(PackageClient&&) noexcept = default;
PackageClient::~PackageClient() = default;

kavra::Expected<PackageClient, std::string> PackageClient::create(Options options) {
  auto handle = std::make_unique<Handle>();
  if (options.fetch_program) {
    handle->fetch_program = std::move(*options.fetch_program);
    handle->child = ChildFetchRequest{{}, 0, options.timeout, std::move(options.ca_file)};
    handle->cancelled = std::move(options.cancelled);
    return PackageClient(std::move(handle));
  }
  init_curl_once();
  handle->curl = curl_easy_init();
  if (!handle->curl) return kavra::unexpected(std::string("the HTTP client could not be created"));
  CURL* curl = handle->curl;
  auto set = [&](CURLcode code) { return code == CURLE_OK; };
  // https only, for the first request and for every redirect: a redirect to
  // plain http is refused rather than followed.
  bool ok = set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https")) &&
            set(curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https")) &&
            set(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L)) &&
            set(curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L)) &&
            set(curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()))) &&
            set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L)) &&
            set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L)) &&
            set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L)) &&
            set(curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle->error)) &&
            set(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header)) &&
            set(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body));
  if (ok && options.ca_file)
    ok = set(curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file->c_str()));
  if (ok && options.cancelled) {
    // The handle stays where it is when the client moves, so it can be the
    // progress callback's data.
    handle->cancelled = std::move(options.cancelled);
    curl_xferinfo_callback on_progress = [](void* data, curl_off_t, curl_off_t, curl_off_t,
                                            curl_off_t) -> int {
      return static_cast<Handle*>(data)->cancelled() ? 1 : 0;  // non-zero aborts the transfer
    };
    ok = set(curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress)) &&
         set(curl_easy_setopt(curl, CURLOPT_XFERINFODATA, handle.get())) &&
         set(curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L));
  }
  if (!ok) return kavra::unexpected(std::string("the HTTP client could not be configured"));
  return PackageClient(std::move(handle));
}

kavra::Expected<std::string, std::string> PackageClient::fetch_limited(const std::string& url,
                                                                       std::uint64_t cap) {
  if (handle_->child) {
    ChildFetchRequest request = *handle_->child;
    request.url = url;
    request.cap = cap;
    return fetch_in_child(handle_->fetch_program, request, handle_->cancelled);
  }
  CURL* curl = handle_->curl;
  Transfer transfer;
  transfer.curl = curl;
  transfer.cap = cap;
  handle_->error[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);

  if (result == CURLE_ABORTED_BY_CALLBACK) return kavra::unexpected(std::string("the package check was stopped"));
  if (transfer.refused_status) return kavra::unexpected(url + ": " + http_status_text(transfer.status));
  if (transfer.too_large) return kavra::unexpected(url + ": too large");
  if (!transfer.final_head) return kavra::unexpected(std::string("offline or unreachable"));
  if (result != CURLE_OK) {
    std::string text = handle_->error[0] ? handle_->error : curl_easy_strerror(result);
    return kavra::unexpected(std::move(text));
  }
  return std::move(transfer.body);
}

std::string http_status_text(long code) {
  std::string_view reason;
  switch (code) {
    case 100: reason = "Continue"; break;
    case 101: reason = "Switching Protocols"; break;
    case 102: reason = "Processing"; break;
    case 103: reason = "Early Hints"; break;
    case 200: reason = "OK"; break;
    case 201: reason = "Created"; break;
    case 202: reason = "Accepted"; break;
    case 203: reason = "Non Authoritative Information"; break;
    case 204: reason = "No Content"; break;
    case 205: reason = "Reset Content"; break;
    case 206: reason = "Partial Content"; break;
    case 207: reason = "Multi-Status"; break;
    case 208: reason = "Already Reported"; break;
    case 226: reason = "IM Used"; break;
    case 300: reason = "Multiple Choices"; break;
    case 301: reason = "Moved Permanently"; break;
    case 302: reason = "Found"; break;
    case 303: reason = "See Other"; break;
    case 304: reason = "Not Modified"; break;
    case 305: reason = "Use Proxy"; break;
    case 307: reason = "Temporary Redirect"; break;
    case 308: reason = "Permanent Redirect"; break;
    case 400: reason = "Bad Request"; break;
    case 401: reason = "Unauthorized"; break;
    case 402: reason = "Payment Required"; break;
    case 403: reason = "Forbidden"; break;
    case 404: reason = "Not Found"; break;
    case 405: reason = "Method Not Allowed"; break;
    case 406: reason = "Not Acceptable"; break;
    case 407: reason = "Proxy Authentication Required"; break;
    case 408: reason = "Request Timeout"; break;
    case 409: reason = "Conflict"; break;
    case 410: reason = "Gone"; break;
    case 411: reason = "Length Required"; break;
    case 412: reason = "Precondition Failed"; break;
    case 413: reason = "Payload Too Large"; break;
    case 414: reason = "URI Too Long"; break;
    case 415: reason = "Unsupported Media Type"; break;
    case 416: reason = "Range Not Satisfiable"; break;
    case 417: reason = "Expectation Failed"; break;
    case 418: reason = "I'm a teapot"; break;
    case 421: reason = "Misdirected Request"; break;
    case 422: reason = "Unprocessable Entity"; break;
    case 423: reason = "Locked"; break;
    case 424: reason = "Failed Dependency"; break;
    case 425: reason = "Too Early"; break;
    case 426: reason = "Upgrade Required"; break;
    case 428: reason = "Precondition Required"; break;
    case 429: reason = "Too Many Requests"; break;
    case 431: reason = "Request Header Fields Too Large"; break;
    case 451: reason = "Unavailable For Legal Reasons"; break;
    case 500: reason = "Internal Server Error"; break;
    case 501: reason = "Not Implemented"; break;
    case 502: reason = "Bad Gateway"; break;
    case 503: reason = "Service Unavailable"; break;
    case 504: reason = "Gateway Timeout"; break;
    case 505: reason = "HTTP Version Not Supported"; break;
    case 506: reason = "Variant Also Negotiates"; break;
    case 507: reason = "Insufficient Storage"; break;
    case 508: reason = "Loop Detected"; break;
    case 510: reason = "Not Extended"; break;
    case 511: reason = "Network Authentication Required"; break;
    default: reason = "<unknown status code>"; break;
  }
  return std::to_string(code) + " " + std::string(reason);
}

}  // namespace norvel
