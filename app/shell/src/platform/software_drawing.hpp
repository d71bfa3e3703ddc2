#pragma once

namespace norvel {

// Every view draws without GPU compositing (each view's settings say so:
// WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER). WebKit learns it only from a
// view, after its web context has been made, and making the first context
// set up EGL and GL in the program's own process for compositing that no
// view will ask for: Mesa's drivers, LLVM and its rasterizer threads, some
// 75 ms of the main thread before the main window could load its page
// (under Xvfb, where GL runs in software). Said once for the whole program
// through the environment, which the web processes inherit, the same policy
// is known before the context is made. A value the user has set is kept.
// Call it before any thread starts: it changes the environment.
void draw_without_gpu_compositing();

}  // namespace norvel
