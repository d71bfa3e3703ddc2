// What the program puts in the environment that its web processes inherit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/software_drawing.hpp"
#include "platform/web_process_environment.hpp"
#include "platform/web_process_lean.hpp"

namespace norvel {
namespace {

// Restores the variable as the test found it.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~SavedVariable() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct Variable {
  const char* name;
  const char* value;
};

// `set_all` sets each variable to its value when the user has not set it,
// and keeps the user's own value when they have.
void expect_each_set_unless_users_own(void (*set_all)(), std::initializer_list<Variable> variables) {
  for (const auto& variable : variables) {
    SCOPED_TRACE(variable.name);
    SavedVariable saved(variable.name);
    ::unsetenv(variable.name);
    set_all();
    ASSERT_NE(std::getenv(variable.name), nullptr);
    EXPECT_STREQ(std::getenv(variable.name), variable.value);

    ::setenv(variable.name, "users-own", 1);
    set_all();
    EXPECT_STREQ(std::getenv(variable.name), "users-own");
  }
}

TEST(WebProcessLean, SetsEachOptionUnlessTheUserChoseOtherwise) {
  expect_each_set_unless_users_own(keep_web_processes_lean, {
      {"JSC_useOMGJIT", "false"},
      {"JSC_useDFGJIT", "false"},
      {"GLIBC_TUNABLES", kWebProcessMallocTunables},
  });
}

// Every variable that keeps GL out of the program.
TEST(SoftwareDrawing, KeepsGlOutOfTheProgramUnlessTheUserChoseOtherwise) {
  expect_each_set_unless_users_own(draw_without_gl, {
      {"WEBKIT_DISABLE_COMPOSITING_MODE", "1"},
      {"WEBKIT_DISABLE_DMABUF_RENDERER", "1"},
      {"WEBKIT_WEB_RENDER_DEVICE_FILE", kNoRenderDevice},
      {"GDK_GL", "disable"},
  });
}

// A browser that the program starts for an address, and the program started
// again, get the user's variables but none that the program set itself.
TEST(WebProcessEnvironment, OtherProgramsAndARestartGetOnlyTheUsersVariables) {
  SavedVariable omg("JSC_useOMGJIT"), dfg("JSC_useDFGJIT"), compositing("WEBKIT_DISABLE_COMPOSITING_MODE"),
      gdk_gl("GDK_GL");
  ::unsetenv("JSC_useOMGJIT");
  ::unsetenv("GDK_GL");
  ::unsetenv("JSC_useDFGJIT");
  ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "0", 1);  // the user's
  keep_web_processes_lean();
  draw_without_gl();
  ASSERT_STREQ(std::getenv("JSC_useOMGJIT"), "false");  // the program's own pages still get it

  GAppLaunchContext* context = launch_context_for_other_programs();
  gchar** launched = g_app_launch_context_get_environment(context);
  EXPECT_EQ(g_environ_getenv(launched, "JSC_useOMGJIT"), nullptr);
  EXPECT_EQ(g_environ_getenv(launched, "JSC_useDFGJIT"), nullptr);
  EXPECT_EQ(g_environ_getenv(launched, "GDK_GL"), nullptr);  // a browser may draw with GL
  EXPECT_STREQ(g_environ_getenv(launched, "WEBKIT_DISABLE_COMPOSITING_MODE"), "0");
  g_strfreev(launched);
  g_object_unref(context);

  const auto restarted = environment_without_own_variables();
  auto has = [&restarted](const std::string& entry) {
    return std::find(restarted.begin(), restarted.end(), entry) != restarted.end();
  };
  EXPECT_FALSE(has("JSC_useOMGJIT=false"));
  EXPECT_FALSE(has("JSC_useDFGJIT=false"));
  EXPECT_FALSE(has("GDK_GL=disable"));
  EXPECT_TRUE(has("WEBKIT_DISABLE_COMPOSITING_MODE=0"));
}

}  // namespace
}  // namespace norvel
