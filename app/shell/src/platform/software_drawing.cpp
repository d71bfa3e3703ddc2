#include "software_drawing.hpp"

#include <glib.h>

namespace norvel {

void draw_without_gpu_compositing() { g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", /*overwrite=*/FALSE); }

}  // namespace norvel
