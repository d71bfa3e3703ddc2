/*
 * Answers the page's plugin:http commands by running HTTPS requests with libcurl, limited to the
 * configured origin and to the grant's URL scope. A fetch command checks a request and stores it
 * in the App-wide PageHttpClient under a numeric id. fetch_send takes it out and runs
 * perform_page_request on a spawned task, then stores the response body under a fresh id.
 * fetch_read_body hands that body back in Base64 chunks until done. perform_page_request drives
 * one libcurl easy handle through a loop with one pass per redirect, and its callbacks collect
 * headers and body into an Exchange, stopping the transfer on cancellation or on the size cap.
 */
#include "page_http_client.hpp"

#include <curl/curl.h>
#include <glib.h>

#include <cstdlib>

#include "app_config.hpp"
#include "command_args.hpp"
#include "json_text.hpp"
#include "packages/package_download.hpp"

namespace norvel {

namespace {

// One libcurl URL handle, freed on every path.
struct UrlHandle {
  // Null when libcurl cannot allocate; url_in_origin tests both handles before using them.
  CURLU* url = curl_url();
  ~UrlHandle() { curl_url_cleanup(url); }
  std::optional<std::string> part(CURLUPart which) const {
    char* text = nullptr;
    // An absent part (no port written, no user name) comes back as an error code and so as none.
    // libcurl allocates the text it hands back, which is released with curl_free once copied.
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
  }
};

std::string not_allowed(std::string_view url) { return "url not allowed: " + std::string(url); }

bool is_token_char(unsigned char c) {
  // Letters, digits and the listed punctuation pass; space, colon, control bytes and bytes above
  // 0x7F fail. g_ascii_isalnum does not depend on the locale.
  return g_ascii_isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_token(std::string_view text) {
  // An empty method or header name is refused.
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!is_token_char(c)) return false;
  return true;
}

// Whether a header value holds a control byte other than horizontal tab
// (0x00-0x08, 0x0A-0x1F, 0x7F): line ends would split the header, and
// the rest is refused by servers or read differently by proxies.
bool has_control_byte(std::string_view value) {
  for (unsigned char c : value)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
  return false;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // The sizes are compared first, so comparing a.size() bytes covers both whole strings: "Host"
  // matches "host", but "Hos" does not match "Host".
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

Expected<std::string, std::string> url_in_origin(std::string_view origin, std::string_view url) {
  UrlHandle allowed, asked;
  if (!allowed.url || !asked.url) return unexpected(std::string("out of memory"));
  // An origin that does not parse refuses every address, and the error names the asked URL.
  if (curl_url_set(allowed.url, CURLUPART_URL, std::string(origin).c_str(), 0) != CURLUE_OK)
    return unexpected(not_allowed(url));
  // The default flags refuse spaces, control bytes and schemes that
  // libcurl does not know.
  if (curl_url_set(asked.url, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    return unexpected(not_allowed(url));
  auto scheme = asked.part(CURLUPART_SCHEME);
  auto host = asked.part(CURLUPART_HOST);
  auto origin_host = allowed.part(CURLUPART_HOST);
  auto port = asked.part(CURLUPART_PORT);  // none unless written in the address
  // Only the host is read from the origin. The https and 443 rules are fixed here, whatever scheme
  // or port the origin text holds.
  bool inside = scheme && equal_ignoring_case(*scheme, "https") && host && origin_host &&
                equal_ignoring_case(*host, *origin_host) && (!port || *port == "443") &&
                !asked.part(CURLUPART_USER) && !asked.part(CURLUPART_PASSWORD);
  if (!inside) return unexpected(not_allowed(url));
  // Later scope checks and the request itself use this rebuilt form, so the scope is matched
  // against what is actually sent.
  auto normal = asked.part(CURLUPART_URL);
  if (!normal) return unexpected(not_allowed(url));
  return *normal;
}

bool status_without_body(long status) {
  return status == 101 || status == 103 || status == 204 || status == 205 || status == 304;
}

Expected<void, std::string> check_request_form(const PageHttpRequest& request) {
  // The method must be a token, so spaces and line ends cannot reach the request line. CONNECT and
  // TRACE are refused in any letter case.
  if (!is_token(request.method) || equal_ignoring_case(request.method, "CONNECT") ||
      equal_ignoring_case(request.method, "TRACE"))
    return unexpected("method not allowed: " + request.method);
  for (const auto& [name, value] : request.headers) {
    if (!is_token(name)) return unexpected("invalid header name: " + name);
    if (has_control_byte(value)) return unexpected("invalid value of header " + name);
    // Matched ignoring case, so "Content-Length" and "HOST" are refused too. libcurl sets these
    // itself from the URL and the body.
    for (std::string_view managed : {"host", "content-length", "transfer-encoding", "connection"})
      if (equal_ignoring_case(name, managed)) return unexpected("header not allowed: " + name);
  }
  return {};
}

namespace {

// Per-pass state shared by the three callbacks through their user pointer. A new Exchange is made
// for each pass of the redirect loop, so a redirect's headers, body and flags never reach the next
// pass.
struct Exchange {
  CURL* curl = nullptr;
  // on_body_bytes keeps body.size() at or below this many bytes.
  std::uint64_t cap = 0;
  bool head = false;  // a HEAD request: lengths announce no body
  // Points at the caller's function, which outlives the transfer. An empty function is never
  // treated as cancelled.
  const std::function<bool()>* cancelled = nullptr;
  HeaderList headers;  // of the latest response head
  std::string body;
  // These flags record why a callback stopped the transfer, since libcurl itself reports only a
  // write error or an abort.
  bool too_large = false;
  bool was_cancelled = false;
};

std::string trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // libcurl hands each header line with its line end, so CR and LF are stripped only at the back.
  // For example, " text/html\r\n" becomes "text/html".
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n'))
    text.remove_suffix(1);
  return std::string(text);
}

// Header lines of every head (interim, redirect, final); a status line
// starts a new head, so the list ends as the delivered response's.
std::size_t on_header_line(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::size_t length = size * count;
  std::string_view line(data, length);
  // A status line starts a new head: a 1xx or redirect head is dropped, so the list ends as the
  // final head's.
  if (line.starts_with("HTTP/")) {
    exchange.headers.clear();
    return length;
  }
  auto colon = line.find(':');
  // A colon at position 0 means an empty name. Leading blanks mark a continuation line. Both are
  // skipped without failing the transfer.
  if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' || line.front() == '\t')
    return length;  // the empty line, or a folded continuation
  std::string name(line.substr(0, colon));
  std::string value = trim(line.substr(colon + 1));
  // The reply is JSON text for the page: only printable ASCII crosses.
  auto printable = [](const std::string& text) {
    for (unsigned char c : text)
      if (c < 0x20 || c > 0x7E) return false;
    return true;
  };
  // A final answer that announces a body above the cap is refused at once.
  if (!exchange.head && equal_ignoring_case(name, "content-length")) {
    long code = 0;
    // The code is read while the head is still arriving, so 1xx heads and bodiless statuses escape
    // the size check.
    curl_easy_getinfo(exchange.curl, CURLINFO_RESPONSE_CODE, &code);
    char* end = nullptr;
    // The whole trimmed value must be digits. With a cap of 4194304, "5000000" is refused here,
    // while "12abc" stops at 'a' and is left to on_body_bytes.
    unsigned long long bytes = std::strtoull(value.c_str(), &end, 10);
    if (code >= 200 && !status_without_body(code) && end && *end == '\0' && bytes > exchange.cap) {
      exchange.too_large = true;
      // Returning fewer bytes than given makes libcurl abort the transfer with a write error.
      return 0;
    }
  }
  // A header with any byte outside printable ASCII is dropped quietly rather than failing the
  // request.
  if (printable(name) && printable(value)) exchange.headers.emplace_back(std::move(name), std::move(value));
  return length;
}

std::size_t on_body_bytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::size_t length = size * count;
  // This cannot wrap, since the cap is never exceeded, and it avoids overflow in body.size() +
  // length. With a cap of 10, 8 bytes held and 3 arriving, 3 > 2 sets too_large.
  if (length > exchange.cap - exchange.body.size()) {  // body.size() <= cap
    exchange.too_large = true;
    return 0;
  }
  exchange.body.append(data, length);
  return length;
}

// libcurl calls this repeatedly during the transfer because NOPROGRESS is 0. A nonzero return
// aborts the transfer.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& exchange = *static_cast<Exchange*>(user);
  // The first test checks that the std::function holds a target before calling it.
  if (*exchange.cancelled && (*exchange.cancelled)()) {
    exchange.was_cancelled = true;
    return 1;
  }
  return 0;
}

// Owns the header list that libcurl reads during the transfer; the destructor frees it at the end
// of each pass.
struct HeaderSlist {
  curl_slist* list = nullptr;
  ~HeaderSlist() { curl_slist_free_all(list); }
  bool add(const std::string& line) {
    // On failure curl_slist_append returns null and leaves the old list intact. So the list is
    // replaced only on success, and the destructor frees whatever was built.
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) return false;
    list = grown;
    return true;
  }
};

bool has_header(const HeaderList& headers, std::string_view name) {
  for (const auto& header : headers)
    if (equal_ignoring_case(header.first, name)) return true;
  return false;
}

// The method and body after a redirect, as browsers do: 303 turns every
// method but HEAD into a GET, 301 and 302 turn a POST into a GET; the body
// and its type go with the old method.
void follow_redirect_method(long status, PageHttpRequest& request) {
  // A POST answered by 307 or 308 keeps its method and body, a PUT answered by 302 stays a PUT,
  // and HEAD stays HEAD even on 303.
  bool to_get = (status == 303 && !equal_ignoring_case(request.method, "HEAD")) ||
                ((status == 301 || status == 302) && equal_ignoring_case(request.method, "POST"));
  if (!to_get) return;
  request.method = "GET";
  request.body.clear();
  // Only Content-Type goes with the body; every other header the page gave is sent again.
  std::erase_if(request.headers, [](const auto& header) { return equal_ignoring_case(header.first, "content-type"); });
}

}  // namespace

Expected<PageHttpResponse, std::string> perform_page_request(const PageHttpOptions& options,
                                                             PageHttpRequest request,
                                                             const std::vector<std::string>& scope,
                                                             const std::function<bool()>& cancelled) {
  // Inside the origin and, when a scope is given, inside it too.
  auto allowed = [&](std::string_view address) -> Expected<std::string, std::string> {
    auto normal = url_in_origin(options.origin, address);
    if (normal && !scope.empty() && !scope_allows(scope, *normal)) return unexpected(not_allowed(address));
    return normal;
  };
  auto url = allowed(request.url);
  if (!url) return unexpected(url.error());
  if (auto form = check_request_form(request); !form) return unexpected(form.error());
  // Every check runs before any libcurl handle exists.
  if (request.body.size() > options.max_request_bytes) return unexpected(std::string("request body too large"));

  // One easy handle serves every pass, and unique_ptr cleans it up on each return.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return unexpected(std::string("the HTTP client could not be created"));
  CURL* curl = handle.get();
  const auto started = std::chrono::steady_clock::now();
  std::string current = *url;
  // redirects counts the redirects already followed. With max_redirects 5, up to six passes run,
  // and a redirect met on the sixth pass is refused.
  for (int redirects = 0;; ++redirects) {
    // The time-out covers all passes. With 30000 ms allowed and 12000 ms spent, the next pass gets
    // 18000 ms.
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (spent >= options.timeout) return unexpected(std::string("request timed out"));
    Exchange exchange;
    exchange.curl = curl;
    exchange.cap = options.max_response_bytes;
    exchange.cancelled = &cancelled;
    exchange.head = equal_ignoring_case(request.method, "HEAD");
    char error[CURL_ERROR_SIZE] = {};
    HeaderSlist headers;
    bool ok = true;
    for (const auto& [name, value] : request.headers)
      ok = ok && headers.add(value.empty() ? name + ";" : name + ": " + value);
    // No "Expect: 100-continue" round, and no content type the page did not give.
    ok = ok && headers.add("Expect:");
    // An empty "Content-Type:" removes the form type that libcurl would otherwise add for
    // POSTFIELDS.
    if (!has_header(request.headers, "content-type")) ok = ok && headers.add("Content-Type:");
    if (!ok) return unexpected(std::string("out of memory"));

    // The reset clears every option of the previous pass, such as NOBODY or a body, so each pass
    // sets all of them again.
    curl_easy_reset(curl);  // keeps the connection for a redirect on the same origin
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(curl, CURLOPT_URL, current.c_str()));
    set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https"));
    set(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L));  // redirects are checked here
    set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count())));
    set(curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>((options.timeout - spent).count())));
    set(curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error));
    set(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list));
    set(curl_easy_setopt(curl, CURLOPT_USERAGENT, ("Norvel/" + std::string(kAppVersion)).c_str()));
    set(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header_line));
    set(curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange));
    set(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body_bytes));
    set(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange));
    set(curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress));
    set(curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange));
    set(curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L));
    if (options.ca_file) set(curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file->c_str()));
    curl_slist* connect_to = nullptr;
    if (options.connect_to) {
      // The list must live until curl_easy_perform returns; it is freed on both paths below.
      connect_to = curl_slist_append(nullptr, options.connect_to->c_str());
      set(curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connect_to));
    }
    // HEAD sets NOBODY, and a GET without a body keeps libcurl's defaults. Any other method, or a
    // GET with a body, sends the body and then names the method with CUSTOMREQUEST. libcurl does
    // not copy POSTFIELDS, so request.body stays untouched until the transfer ends.
    if (equal_ignoring_case(request.method, "HEAD")) {
      set(curl_easy_setopt(curl, CURLOPT_NOBODY, 1L));
    } else if (!equal_ignoring_case(request.method, "GET") || !request.body.empty()) {
      set(curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
      set(curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data()));
      set(curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
    }
    // A single failed setopt anywhere above fails the pass.
    if (!ok) {
      curl_slist_free_all(connect_to);
      return unexpected(std::string("the HTTP client could not be configured"));
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(connect_to);
    // Cancellation and an oversized body both reach here as libcurl errors, so the flags are
    // tested first to name the real cause.
    if (exchange.was_cancelled) return unexpected(std::string("request cancelled"));
    if (exchange.too_large) return unexpected(std::string("response too large"));
    if (result != CURLE_OK) return unexpected(std::string(error[0] ? error : curl_easy_strerror(result)));

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // libcurl resolves the Location target against the current address even with FOLLOWLOCATION
    // off. The handle owns the text, and allowed() copies it before the next reset.
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    // Other 3xx codes such as 300 or 304, and a redirect status without Location, are delivered as
    // responses.
    bool redirect = location && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308);
    if (!redirect) {
      PageHttpResponse response;
      response.status = status;
      response.url = current;
      response.headers = std::move(exchange.headers);
      // Bytes a server sent with a bodiless status or to a HEAD request are discarded.
      if (!status_without_body(status) && !equal_ignoring_case(request.method, "HEAD"))
        response.body = std::move(exchange.body);
      return response;
    }
    auto next = allowed(location);
    // The target is checked before the count, so a disallowed target is reported as such even past
    // the limit.
    if (!next) return unexpected("redirect not allowed: " + std::string(location));
    if (redirects >= options.max_redirects) return unexpected(std::string("too many redirects"));
    current = *next;
    // The next pass rebuilds its headers from the changed request.
    follow_redirect_method(status, request);
  }
}

Expected<std::uint32_t, std::string> PageHttpClient::add_request(PageHttpRequest request) {
  std::lock_guard lock(mutex_);
  // Pending or running requests and unread bodies count toward the same limit.
  if (requests_.size() + bodies_.size() >= options_.max_open)
    return unexpected(std::string("too many open requests"));
  // Requests and bodies draw ids from one counter, so a body id never repeats a request id already
  // handed out.
  std::uint32_t id = next_id_++;
  requests_[id].request = std::move(request);
  return id;
}

std::optional<PageHttpClient::Taken> PageHttpClient::take_request(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  auto found = requests_.find(id);
  if (found == requests_.end() || !found->second.request) return std::nullopt;
  // The entry stays in the map with its request cleared, which marks it as running. The shared
  // flag lets cancel_request reach the transfer, and a second take of the same id gives none.
  Taken taken{std::move(*found->second.request), found->second.cancelled};
  found->second.request.reset();
  return taken;
}

void PageHttpClient::cancel_request(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  auto found = requests_.find(id);
  if (found == requests_.end()) return;
  // The flag is set before any erase, so a running transfer's on_progress sees it.
  found->second.cancelled->store(true);
  // One that was never sent is gone; one under way ends itself.
  if (found->second.request) requests_.erase(found);
}

void PageHttpClient::request_ended(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  // Called once a send ends, whatever its outcome, so a finished request no longer counts toward
  // max_open.
  requests_.erase(id);
}

std::uint32_t PageHttpClient::add_body(std::string body) {
  std::lock_guard lock(mutex_);
  std::uint32_t id = next_id_++;
  bodies_[id].bytes = std::move(body);
  return id;
}

std::optional<std::pair<std::string, bool>> PageHttpClient::read_body(std::uint32_t id, std::size_t chunk) {
  std::lock_guard lock(mutex_);
  auto found = bodies_.find(id);
  if (found == bodies_.end()) return std::nullopt;
  Body& body = found->second;
  // substr stops at the end of the body. With 64 KiB chunks, a 150 KiB body is read as 64, 64 and
  // 22 KiB, and done comes with the third. An empty body returns empty and done on the first read.
  std::string part = body.bytes.substr(body.offset, chunk);
  body.offset += part.size();
  bool done = body.offset >= body.bytes.size();
  // Once done the id is gone, so a further read gives none.
  if (done) bodies_.erase(found);
  return std::pair{std::move(part), done};
}

void PageHttpClient::drop_body(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  bodies_.erase(id);
}

namespace {

// What the page sends as `clientConfig`; other members (time-outs, proxy,
// redirect limits of the page's own) are ignored: the shell decides those.
struct FetchConfig {
  std::string method;
  std::string url;
  std::vector<std::vector<std::string>> headers;
  // The page's bytes, copied into the request body as they are; none when absent.
  std::optional<std::vector<std::uint8_t>> data;
};

}  // namespace
}  // namespace norvel

template <>
struct kavra::json::RecordTraits<norvel::FetchConfig> {
  static constexpr std::string_view expecting = "struct FetchConfig";
  // method and url must be present, while headers and data take their defaults when missing.
  static constexpr auto fields = std::make_tuple(required("method", &norvel::FetchConfig::method),
                                                 required("url", &norvel::FetchConfig::url),
                                                 defaulted("headers", &norvel::FetchConfig::headers),
                                                 defaulted("data", &norvel::FetchConfig::data));
};

namespace norvel {

namespace {

constexpr std::size_t kBodyChunk = 64 * 1024;

PageHttpClient& page_http_client(App& app) {
  // Reuses the state already held by the App; otherwise one is registered with the web origin.
  if (auto* found = app.try_state<PageHttpClient>()) return *found;
  PageHttpOptions options;
  options.origin = std::string(kWebOrigin);
  app.manage_new<PageHttpClient>(std::move(options));  // a racing first use keeps the first
  return app.state<PageHttpClient>();
}

std::string base64(std::string_view bytes) {
  // g_base64_encode returns a new string, freed with g_free once copied.
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

std::string response_json(const PageHttpResponse& response, std::optional<std::uint32_t> body_id) {
  JsonText out;
  out.begin_object();
  out.key("status").integer(response.status);
  std::string reason = http_status_text(response.status);
  // Only the text after the first space is kept. Without a space, find gives npos and npos + 1
  // wraps to 0, so the whole text is kept.
  reason = reason.substr(reason.find(' ') + 1);
  out.key("statusText").string(reason == "<unknown status code>" ? "" : reason);
  out.key("url").string(response.url);
  out.key("headers").begin_array();
  for (const auto& [name, value] : response.headers) out.begin_array().string(name).string(value).end_array();
  out.end_array();
  out.key("rid");
  // null tells the page there is no body to read.
  if (body_id) out.unsigned_integer(*body_id);
  else out.null();
  out.end_object();
  return out.take();
}

using Reply = Expected<std::string, std::string>;

Reply add_fetch(PageHttpClient& client, const CommandArgs& args, const PermissionGrant& grant) {
  auto config = args.required<FetchConfig>("clientConfig");
  if (!config) return unexpected(config.error());
  PageHttpRequest request;
  request.method = config->method;
  request.url = config->url;
  for (const auto& pair : config->headers) {
    // Each header must be exactly two strings, so ["Accept"] is refused.
    if (pair.size() != 2) return unexpected(std::string("a header is a name and a value"));
    request.headers.emplace_back(pair[0], pair[1]);
  }
  if (config->data) request.body.assign(config->data->begin(), config->data->end());
  // Refused here, before any connection: outside the grant's scope or the
  // client's origin, or of a form the client does not send.
  if (!scope_allows(grant.scope, request.url)) return unexpected("url not allowed: " + request.url);
  if (auto inside = url_in_origin(client.options().origin, request.url); !inside) return unexpected(inside.error());
  if (auto form = check_request_form(request); !form) return unexpected(form.error());
  if (request.body.size() > client.options().max_request_bytes)
    return unexpected(std::string("request body too large"));
  // Only stored; nothing is sent until fetch_send.
  auto id = client.add_request(std::move(request));
  if (!id) return unexpected(id.error());
  return std::to_string(*id);
}

Reply send_fetch(PageHttpClient& client, std::uint32_t id, const PermissionGrant& grant) {
  auto taken = client.take_request(id);
  if (!taken) return unexpected("no request with id " + std::to_string(id));
  // The copied shared_ptr keeps the flag alive for as long as the lambda reads it during the
  // transfer.
  auto cancelled = taken->cancelled;
  // Every redirect target must lie in the grant's scope as well.
  auto response = perform_page_request(client.options(), std::move(taken->request), grant.scope,
                                       [&] { return cancelled->load(); });
  client.request_ended(id);
  if (!response) return unexpected(response.error());
  std::optional<std::uint32_t> body_id;
  // Every status that may carry a body gets a body id, even when the body is empty, as for a HEAD
  // request.
  if (!status_without_body(response->status)) body_id = client.add_body(std::move(response->body));
  return response_json(*response, body_id);
}

}  // namespace

void run_http_command(CommandRequest& request, const PermissionGrant& grant) {
  // The command name must start with "plugin:http|"; skipping that prefix leaves the command word.
  std::string_view name = std::string_view(request.name).substr(std::string_view("plugin:http|").size());
  App& app = *request.app;
  PageHttpClient& client = page_http_client(app);
  auto answer = [](Responder& responder, Reply reply) {
    if (reply) responder.resolve(std::move(*reply));
    else responder.reject(reply.error());
  };
  CommandArgs args(request);
  if (name == "fetch") {
    answer(request.responder, add_fetch(client, args, grant));
    return;
  }
  // Every command other than fetch needs a rid.
  auto id = args.required<std::uint32_t>("rid");
  if (!id) {
    request.responder.reject(id.error());
    return;
  }
  if (name == "fetch_send") {
    // The request may take its whole time-out: it runs as a task.
    auto moved = std::make_shared<CommandRequest>(std::move(request));
    app.spawn([moved, &client, rid = *id, grant, answer] { answer(moved->responder, send_fetch(client, rid, grant)); });
  } else if (name == "fetch_read_body") {
    auto part = client.read_body(*id, kBodyChunk);
    if (!part) {
      request.responder.reject("no response body with id " + std::to_string(*id));
      return;
    }
    JsonText out;
    out.begin_object().key("data").string(base64(part->first)).key("done").boolean(part->second).end_object();
    request.responder.resolve(out.take());
  } else if (name == "fetch_cancel") {
    client.cancel_request(*id);
    request.responder.resolve("null");
  } else {
    client.drop_body(*id);
    request.responder.resolve("null");
  }
}

}  // namespace norvel
