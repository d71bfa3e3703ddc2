// libcurl, loaded when the program first makes a request rather than when
// it starts (LibraryOnDemand): these definitions of the libcurl functions
// that the shell calls load the library (and the TLS, SSH and LDAP
// libraries it needs) on the first call and hand every call on to it. Linked, they were mapped and relocated before the main
// window could be opened, about 7 ms of every start, and held about 4 MB
// of memory in a program that may never make a request in its run.
//
// Where the library cannot be loaded, every call fails as libcurl's own
// calls fail: no handle, CURLE_FAILED_INIT, CURLUE_OUT_OF_MEMORY.
#define CURL_DISABLE_TYPECHECK  // curl_easy_setopt is defined here, not checked
#include <curl/curl.h>

#include <cstdarg>

#include "platform/library_on_demand.hpp"

namespace {

// The handle type of curl_url_get as this libcurl's header declares it
// (const from some versions on).
template <class>
struct FirstParameter;
template <class R, class First, class... Rest>
struct FirstParameter<R(First, Rest...)> {
  using type = First;
};
using UrlGetHandle = FirstParameter<decltype(::curl_url_get)>::type;

// The library's functions, looked up once; all null when it is missing or
// lacks one of them.
struct Curl {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  void (*easy_reset)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  void (*free)(void*) = nullptr;
  CURLU* (*url)() = nullptr;
  void (*url_cleanup)(CURLU*) = nullptr;
  CURLUcode (*url_get)(UrlGetHandle, CURLUPart, char**, unsigned int) = nullptr;
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
  bool loaded = false;
};

Curl load() {
  Curl curl;
  const norvel::LibraryOnDemand library("libcurl.so.4");
  curl.loaded = library.find("curl_global_init", curl.global_init) &&
                library.find("curl_easy_init", curl.easy_init) &&
                library.find("curl_easy_cleanup", curl.easy_cleanup) &&
                library.find("curl_easy_reset", curl.easy_reset) &&
                library.find("curl_easy_setopt", curl.easy_setopt) &&
                library.find("curl_easy_getinfo", curl.easy_getinfo) &&
                library.find("curl_easy_perform", curl.easy_perform) &&
                library.find("curl_easy_strerror", curl.easy_strerror) &&
                library.find("curl_slist_append", curl.slist_append) &&
                library.find("curl_slist_free_all", curl.slist_free_all) && library.find("curl_free", curl.free) &&
                library.find("curl_url", curl.url) && library.find("curl_url_cleanup", curl.url_cleanup) &&
                library.find("curl_url_get", curl.url_get) && library.find("curl_url_set", curl.url_set);
  if (!curl.loaded) curl = Curl{};
  return curl;
}

// Loaded on the first call, from whichever thread makes it.
const Curl& curl() {
  static const Curl loaded = load();
  return loaded;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  return curl().loaded ? curl().global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() { return curl().loaded ? curl().easy_init() : nullptr; }

void curl_easy_cleanup(CURL* handle) {
  if (handle && curl().loaded) curl().easy_cleanup(handle);
}

void curl_easy_reset(CURL* handle) {
  if (handle && curl().loaded) curl().easy_reset(handle);
}

// The one argument after the option has the type of the option's range:
// a long, a pointer to data, a pointer to a function, a curl_off_t, or (from
// the blob range on) a pointer again.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  if (!curl().loaded) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, option);
  CURLcode code;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    using AnyFunction = void (*)();
    code = curl().easy_setopt(handle, option, va_arg(arguments, AnyFunction));
  } else if (option < CURLOPTTYPE_BLOB) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, curl_off_t));
  } else {
    code = curl().easy_setopt(handle, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return code;
}

// Every piece of information is written through the one pointer given.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  if (!curl().loaded) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, info);
  void* where = va_arg(arguments, void*);
  va_end(arguments);
  return curl().easy_getinfo(handle, info, where);
}

CURLcode curl_easy_perform(CURL* handle) { return curl().loaded ? curl().easy_perform(handle) : CURLE_FAILED_INIT; }

const char* curl_easy_strerror(CURLcode code) {
  return curl().loaded ? curl().easy_strerror(code) : "libcurl could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  return curl().loaded ? curl().slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (list && curl().loaded) curl().slist_free_all(list);
}

void curl_free(void* pointer) {
  if (pointer && curl().loaded) curl().free(pointer);
}

CURLU* curl_url() { return curl().loaded ? curl().url() : nullptr; }

void curl_url_cleanup(CURLU* handle) {
  if (handle && curl().loaded) curl().url_cleanup(handle);
}

CURLUcode curl_url_get(UrlGetHandle handle, CURLUPart what, char** part, unsigned int flags) {
  if (!curl().loaded || !handle) return CURLUE_OUT_OF_MEMORY;
  return curl().url_get(handle, what, part, flags);
}

CURLUcode curl_url_set(CURLU* handle, CURLUPart what, const char* part, unsigned int flags) {
  if (!curl().loaded || !handle) return CURLUE_OUT_OF_MEMORY;
  return curl().url_set(handle, what, part, flags);
}

}  // extern "C"
