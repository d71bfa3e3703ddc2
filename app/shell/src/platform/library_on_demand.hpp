// A shared library that the program loads on its first use rather than at
// exec: the program is not linked against it, and its own definitions of
// the library's functions (curl_on_demand.cpp, desktop_on_demand.cpp) hand
// each call on through here. Every library linked is mapped and relocated,
// with those it needs, before the program's first line runs, on every
// start, whether or not the run ever uses it.
#pragma once

#include <dlfcn.h>

namespace norvel {

class LibraryOnDemand {
 public:
  // By its versioned name, as the dynamic linker would have found it. The
  // library stays loaded for the rest of the run.
  explicit LibraryOnDemand(const char* versioned_name) : handle_(dlopen(versioned_name, RTLD_NOW | RTLD_LOCAL)) {}

  // Sets `function` to the library's function `name`; false (and null) when
  // the library or the function is missing.
  template <class F>
  bool find(const char* name, F& function) const {
    function = handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    return function != nullptr;
  }

 private:
  void* handle_;
};

}  // namespace norvel
