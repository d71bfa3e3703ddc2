// The page's HTTP client against a loopback HTTPS server that stands in for
// the web origin: its scope, redirects, statuses, caps and time-outs, as the
// pages of both windows call it.
#include <gtest/gtest.h>

#include "../fake_shell_app.hpp"
#include "kavra/base64.hpp"
#include "../package_test_server.hpp"
#include "page/page_http_client.hpp"
#include "page/plugins.hpp"

using namespace norvel;
using namespace norvel::testing;

namespace {

struct Fetched {
  bool ok = false;
  std::string error;
  long status = 0;
  std::string reply;  // fetch_send's JSON
  std::optional<std::string> body;  // none: the response carried no body id
};

class PageHttpClientTest : public ::testing::Test {
 protected:
  // The longest a request may take in these tests. Every path but the
  // stalling ones answers at once, yet a loaded machine may leave the test
  // server (one node process, cold at its first request) without a core for
  // seconds: this limit is for a server that never answers, not a fast one.
  virtual std::chrono::milliseconds request_limit() const { return std::chrono::seconds(60); }

  void SetUp() override {
    write_file(server_.root() / "web" / "hello.txt", "hello from the origin");
    write_file(server_.root() / "web" / "big.bin", std::string(300 * 1024, 'x'));
    PageHttpOptions options;
    options.origin = "https://norvel.app";
    options.ca_file = server_.ca_file();
    options.connect_to = "norvel.app:443:127.0.0.1:" + std::to_string(server_.port());
    options.timeout = request_limit();
    options.max_response_bytes = 256 * 1024;
    app_.app->manage_new<PageHttpClient>(options);
    app_.app->set_command_handler(handle_plugin_command);
  }

  FakeBackend::Reply call(const std::string& window, const std::string& command, const std::string& args) {
    return app_.fake->wait(app_.fake->invoke(*app_.app, window, "plugin:http|" + command, args));
  }

  // fetch, fetch_send and every fetch_read_body, as the page's wrapper does.
  Fetched fetch(const std::string& url, const std::string& window = "main",
                const std::string& extra = R"("method":"GET")") {
    Fetched out;
    auto id = call(window, "fetch", R"({"clientConfig":{"url":")" + url + "\"," + extra + "}}");
    if (!id.ok) {
      out.error = id.text;
      return out;
    }
    auto sent = call(window, "fetch_send", R"({"rid":)" + id.text + "}");
    if (!sent.ok) {
      out.error = sent.text;
      return out;
    }
    out.ok = true;
    out.reply = sent.text;
    out.status = std::stol(sent.text.substr(sent.text.find(':') + 1));
    auto rid_at = sent.text.rfind("\"rid\":");
    std::string rid = sent.text.substr(rid_at + 6, sent.text.size() - rid_at - 7);
    if (rid == "null") return out;
    std::string body;
    for (;;) {
      auto chunk = call(window, "fetch_read_body", R"({"rid":)" + rid + "}");
      EXPECT_TRUE(chunk.ok) << chunk.text;
      if (!chunk.ok) break;
      auto start = chunk.text.find(":\"") + 2;
      std::string data = chunk.text.substr(start, chunk.text.find('"', start) - start);
      auto bytes = kavra::decode_base64(data);
      EXPECT_TRUE(bytes) << data;
      if (bytes) body.append(bytes->begin(), bytes->end());
      if (chunk.text.find("\"done\":true") != std::string::npos) break;
    }
    out.body = body;
    return out;
  }

  // Requests that reached the server, of every path.
  std::size_t requests_made() {
    std::string log = read_file(server_.root() / "requests.log");
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
  }

  PackageServer server_;
  FakeApp app_;
};

TEST_F(PageHttpClientTest, OnlyTheOriginIsReachedAndEveryStatusIsAResponse) {
  struct Case {
    std::string url;
    bool reaches_server;  // a refused address makes no connection at all
    std::string error;    // empty: answered with `status`
    long status = 0;
  };
  const std::string origin = "https://norvel.app";
  const std::string port = std::to_string(server_.port());
  const std::vector<Case> cases = {
      {origin + "/ok/web/hello.txt", true, "", 200},
      {origin + "/ok/web/missing.txt", true, "", 404},
      {origin + "/status-500/web/x", true, "", 500},
      {origin + "/redirect/web/hello.txt", true, "", 200},  // a redirect within the origin
      {"https://NORVEL.APP/ok/web/hello.txt", false, "url not allowed: https://NORVEL.APP/ok/web/hello.txt"},
      {"http://norvel.app/ok/web/hello.txt", false, "url not allowed: http://norvel.app/ok/web/hello.txt"},
      {"https://norvel.app:" + port + "/ok/web/hello.txt", false, "url not allowed: "},
      {"https://norvel.app:443/ok/web/hello.txt", false, "url not allowed: "},  // not the granted prefix
      {"https://127.0.0.1:" + port + "/ok/web/hello.txt", false, "url not allowed: "},
      {"https://norvel.app.example/ok/web/hello.txt", false, "url not allowed: "},
      {"https://norvel.app@elsewhere.example/ok/web/x", false, "url not allowed: "},
      {"ftp://norvel.app/ok/web/hello.txt", false, "url not allowed: "},
      {origin + "/redirect-away/web/hello.txt", true,
       "redirect not allowed: https://elsewhere.example/ok/web/hello.txt"},
      {origin + "/redirect-http/web/hello.txt", true, "redirect not allowed: http://127.0.0.1:" + port},
  };
  for (const auto& c : cases) {
    for (std::string window : {"main", "tray"}) {
      const auto before = requests_made();
      Fetched got = fetch(c.url, window);
      if (c.error.empty()) {
        EXPECT_TRUE(got.ok) << c.url << ": " << got.error;
        EXPECT_EQ(got.status, c.status) << c.url;
      } else {
        EXPECT_FALSE(got.ok) << c.url;
        EXPECT_TRUE(got.error.starts_with(c.error)) << c.url << ": " << got.error;
      }
      EXPECT_EQ(requests_made() > before, c.reaches_server) << c.url;
    }
  }
  Fetched hello = fetch(origin + "/redirect/web/hello.txt");
  EXPECT_EQ(hello.body, "hello from the origin");
  EXPECT_NE(hello.reply.find(R"("statusText":"OK","url":"https://norvel.app/ok/web/hello.txt")"), std::string::npos)
      << hello.reply;
  EXPECT_EQ(fetch(origin + "/ok/web/missing.txt").body, "");
}

TEST_F(PageHttpClientTest, StatusesWithoutABodyGiveNoBodyId) {
  for (long status : {204L, 205L, 304L}) {
    Fetched got = fetch("https://norvel.app/status-" + std::to_string(status) + "/web/x");
    ASSERT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.status, status);
    EXPECT_FALSE(got.body) << status;
    EXPECT_NE(got.reply.find("\"rid\":null"), std::string::npos) << got.reply;
  }
  // A HEAD answer announces a length above the cap but carries nothing.
  Fetched head = fetch("https://norvel.app/ok/web/big.bin", "main", R"("method":"HEAD")");
  ASSERT_TRUE(head.ok) << head.error;
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  EXPECT_TRUE(status_without_body(101));
  EXPECT_TRUE(status_without_body(103));
  EXPECT_FALSE(status_without_body(200));
}

TEST_F(PageHttpClientTest, MethodHeadersAndBodyReachTheOrigin) {
  Fetched posted = fetch("https://norvel.app/echo/web/feedback", "tray",
                         R"("method":"POST","headers":[["Content-Type","application/json"],["X-Nonce","7"]],)"
                         R"("data":[123,34,97,34,58,49,125])");
  ASSERT_TRUE(posted.ok) << posted.error;
  ASSERT_TRUE(posted.body);
  EXPECT_NE(posted.body->find(R"("method":"POST")"), std::string::npos) << *posted.body;
  EXPECT_NE(posted.body->find(R"("content-type":"application/json")"), std::string::npos);
  EXPECT_NE(posted.body->find(R"("x-nonce":"7")"), std::string::npos);
  EXPECT_NE(posted.body->find(R"("body":"{\"a\":1}")"), std::string::npos);
  EXPECT_NE(posted.reply.find(R"(["x-echo","yes"])"), std::string::npos) << posted.reply;

  // A 303 turns the POST into a GET without its body.
  Fetched seen = fetch("https://norvel.app/see-other/web/x", "main", R"("method":"POST","data":[49])");
  ASSERT_TRUE(seen.ok) << seen.error;
  EXPECT_NE(seen.body->find(R"("method":"GET")"), std::string::npos) << *seen.body;
  EXPECT_NE(seen.body->find(R"("body":"")"), std::string::npos);

  for (std::string extra : {R"("method":"TRACE")", R"("method":"GE T")",
                            R"("method":"GET","headers":[["Host","elsewhere.example"]])",
                            R"("method":"GET","headers":[["X-A","1\r\nX-B: 2"]])",
                            R"("method":"GET","headers":[["X-A"]])", R"("method":"GET","data":[256])"})
    EXPECT_FALSE(fetch("https://norvel.app/echo/web/x", "main", extra).ok) << extra;
}

// Every control byte but horizontal tab is refused in names and values;
// tabs and bytes from 0x80 up (UTF-8 text) pass in values.
TEST(PageHttpRequestForm, HeadersCarryNoControlBytesButTab) {
  auto form_with = [](std::string name, std::string value) {
    PageHttpRequest request;
    request.method = "GET";
    request.headers = {{std::move(name), std::move(value)}};
    return check_request_form(request);
  };
  for (int byte = 0; byte < 0x100; ++byte) {
    const char c = static_cast<char>(byte);
    const bool control = byte < 0x20 || byte == 0x7F;
    EXPECT_EQ(bool(form_with("X-A", std::string("a") + c + "b")), !control || byte == '\t') << byte;
    if (control) {
      EXPECT_FALSE(form_with(std::string("X-") + c, "1")) << byte;
    }
  }
  EXPECT_EQ(form_with("X-A", "1\x0b" "2").error(), "invalid value of header X-A");
  EXPECT_EQ(form_with("X-A", "1\x7f").error(), "invalid value of header X-A");
  EXPECT_TRUE(form_with("X-A", "\tvalue with tab\t"));
}

TEST_F(PageHttpClientTest, CapsTimeOutsAndCancellationEndTheRequest) {
  Fetched big = fetch("https://norvel.app/ok/web/big.bin");
  EXPECT_EQ(big.error, "response too large");
  Fetched chunked = fetch("https://norvel.app/chunked/web/big.bin");  // no length announced
  EXPECT_EQ(chunked.error, "response too large");

  auto id = call("main", "fetch", R"({"clientConfig":{"method":"GET","url":"https://norvel.app/ok/web/hello.txt"}})");
  ASSERT_TRUE(id.ok);
  EXPECT_EQ(call("main", "fetch_cancel", R"({"rid":)" + id.text + "}").text, "null");
  EXPECT_FALSE(call("main", "fetch_send", R"({"rid":)" + id.text + "}").ok);
  EXPECT_FALSE(call("main", "fetch_read_body", R"({"rid":999})").ok);
}

// A client with a short limit: a server that never answers has timed out
// after it, however busy the machine (no answer can come in time).
class PageHttpClientShortLimitTest : public PageHttpClientTest {
 protected:
  std::chrono::milliseconds request_limit() const override { return std::chrono::milliseconds(1000); }
};

TEST_F(PageHttpClientShortLimitTest, AServerThatNeverAnswersTimesOut) {
  Fetched stalled = fetch("https://norvel.app/stall-head/web/hello.txt");
  EXPECT_FALSE(stalled.ok);
  EXPECT_NE(stalled.error.find("timed out"), std::string::npos) << stalled.error;
}

}  // namespace
