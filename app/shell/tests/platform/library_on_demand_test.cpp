// The libraries that a run may never use are loaded on their first use,
// not at the program's start: libcurl (every kind of option and answer
// crosses to it unchanged), the notification library and the tray's
// indicator library.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <libnotify/notify.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

// Whether a library whose file name starts with `name` is loaded.
bool library_loaded(const char* name) {
  struct Search {
    const char* name;
    bool found;
  } search{name, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* wanted = static_cast<Search*>(data);
        const char* file = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
        file = file ? file + 1 : info->dlpi_name;
        if (file && std::strncmp(file, wanted->name, std::strlen(wanted->name)) == 0) wanted->found = true;
        return 0;
      },
      &search);
  return search.found;
}

std::size_t swallow(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

TEST(CurlOnDemand, LoadedOnTheFirstCallAndEveryKindOfArgumentCrosses) {
  EXPECT_FALSE(library_loaded("libcurl.so")) << "libcurl was loaded before any request";

  CURL* handle = curl_easy_init();
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(library_loaded("libcurl.so"));
  // A long, a string, a function, a curl_off_t: each option as its range takes it.
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_URL, "https://example.invalid/a"), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &swallow), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{3}), CURLE_OK);
  // A long out of range is refused by libcurl itself, so the value arrived.
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_MAXREDIRS, -2L), CURLE_BAD_FUNCTION_ARGUMENT);
  long code = -1;
  EXPECT_EQ(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code), CURLE_OK);
  EXPECT_EQ(code, 0);  // nothing performed yet
  EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");
  curl_easy_cleanup(handle);

  CURLU* url = curl_url();
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(curl_url_set(url, CURLUPART_URL, "https://norvel.example/x?y=1", 0), CURLUE_OK);
  char* host = nullptr;
  ASSERT_EQ(curl_url_get(url, CURLUPART_HOST, &host, 0), CURLUE_OK);
  EXPECT_EQ(std::string(host), "norvel.example");
  curl_free(host);
  curl_url_cleanup(url);

  curl_slist* headers = curl_slist_append(nullptr, "Accept: text/plain");
  ASSERT_NE(headers, nullptr);
  EXPECT_STREQ(headers->data, "Accept: text/plain");
  curl_slist_free_all(headers);
}

TEST(DesktopOnDemand, TheNotificationAndIndicatorLibrariesAreLoadedOnFirstUse) {
  EXPECT_FALSE(library_loaded("libnotify.so")) << "libnotify was loaded before any notification";
  EXPECT_FALSE(library_loaded("libayatana-appindicator3.so")) << "the indicator library was loaded before any tray";
  EXPECT_FALSE(notify_is_initted());  // asked of the library itself
  EXPECT_TRUE(library_loaded("libnotify.so"));
  EXPECT_FALSE(library_loaded("libayatana-appindicator3.so"));
}
