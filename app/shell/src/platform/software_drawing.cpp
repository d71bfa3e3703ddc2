#include "software_drawing.hpp"

#include "web_process_environment.hpp"

namespace norvel {

void draw_without_gpu_compositing() { set_for_web_processes("WEBKIT_DISABLE_COMPOSITING_MODE", "1"); }

}  // namespace norvel
