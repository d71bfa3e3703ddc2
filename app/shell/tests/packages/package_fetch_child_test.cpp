// The download child's answer as the program reads it: only a whole, framed
// answer from a child that exits with 0 is a body or an error text; every
// other end of the child is a failure, never a body.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "packages/package_fetch_child.hpp"

using namespace norvel;
using namespace std::chrono_literals;

namespace {

const std::string kNoAnswer = "the package download ended without an answer";

// A child program made of a shell script, in a folder of its own.
struct ScriptChild {
  std::filesystem::path folder;
  std::filesystem::path program;
  explicit ScriptChild(const std::string& body) {
    char pattern[] = "/tmp/norvel-fetch-child-XXXXXX";
    folder = ::mkdtemp(pattern);
    program = folder / "child";
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    ::chmod(program.c_str(), 0700);
  }
  ~ScriptChild() { std::filesystem::remove_all(folder); }
  kavra::Expected<std::string, std::string> fetch(std::uint64_t cap = 100) const {
    ChildFetchRequest request{"https://data.example/v1/stable/manifest.json", cap, 5s, folder / "ca.pem"};
    return fetch_in_child(program, request, {});
  }
};

std::string text_of(const kavra::Expected<std::string, std::string>& answer) {
  return answer ? "body: " + *answer : "error: " + answer.error();
}

}  // namespace

TEST(PackageFetchChild, OnlyAWholeAnswerAndAClearExitAreABody) {
  struct Case {
    std::string name;
    std::string script;
    std::string answer;
  };
  const std::vector<Case> cases{
      {"a body", "printf 'body 3\\nabc'", "body: abc"},
      {"an empty body", "printf 'body 0\\n'", "body: "},
      {"the client's error", "printf 'error 22\\noffline or unreachable'", "error: offline or unreachable"},
      {"no answer at all", "exit 0", "error: " + kNoAnswer},
      {"a body cut short", "printf 'body 5\\nab'", "error: " + kNoAnswer},
      {"more than the head says", "printf 'body 2\\nabc'", "error: " + kNoAnswer},
      {"a whole body, then a failing exit", "printf 'body 3\\nabc'; exit 1", "error: " + kNoAnswer},
      {"a whole body, then a signal", "printf 'body 3\\nabc'; kill -9 $$", "error: " + kNoAnswer},
      {"a body above the cap", "printf 'body 101\\n'; head -c 101 /dev/zero", "error: " + kNoAnswer},
      {"an unknown kind of answer", "printf 'bodies 3\\nabc'", "error: " + kNoAnswer},
      {"an empty error", "printf 'error 0\\n'", "error: " + kNoAnswer},
      {"a length that is no number", "printf 'body 3x\\nabc'", "error: " + kNoAnswer},
  };
  for (const auto& [name, script, answer] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(text_of(ScriptChild(script).fetch()), answer);
  }
}

TEST(PackageFetchChild, TheChildGetsTheFixedArgumentAndTheRequestOnItsInput) {
  ScriptChild child("printf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"; "
                    "cat > \"$(dirname \"$0\")/request\"; printf 'body 2\\nok'");
  EXPECT_EQ(text_of(child.fetch(4096)), "body: ok");
  std::ifstream args(child.folder / "args"), request(child.folder / "request");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(args), {}), "1\n--package-fetch-child\n");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(request), {}),
            "https://data.example/v1/stable/manifest.json\n4096\n5000\n" + (child.folder / "ca.pem").string() + "\n");
}

TEST(PackageFetchChild, AMissingProgramOrAnAddressWithALineEndStartsNothing) {
  ChildFetchRequest request{"https://data.example/v1/stable/manifest.json", 100, 5s, std::nullopt};
  auto missing = fetch_in_child("/nonexistent/norvel", request, {});
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().starts_with("the package download could not be started")) << missing.error();

  ScriptChild child("touch \"$(dirname \"$0\")/ran\"; printf 'body 0\\n'");
  request.url = "https://data.example/v1\n/stable/manifest.json";
  EXPECT_EQ(text_of(fetch_in_child(child.program, request, {})),
            "error: the package download could not be started");
  EXPECT_FALSE(std::filesystem::exists(child.folder / "ran"));
}

TEST(PackageFetchChild, ACancelEndsAChildThatNeverAnswers) {
  ScriptChild child("exec sleep 60");
  ChildFetchRequest request{"https://data.example/v1/stable/manifest.json", 100, 1h, std::nullopt};
  int asked = 0;
  const auto start = std::chrono::steady_clock::now();
  auto answer = fetch_in_child(child.program, request, [&asked] { return ++asked > 1; });
  EXPECT_EQ(text_of(answer), "error: the package check was stopped");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}
