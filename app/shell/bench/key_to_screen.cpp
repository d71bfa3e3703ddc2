// What a user waits for after a key, as the X server sees it: from a key
// press (sent through XTEST, as a keyboard's would come) to the first change
// of a window's pixels on the server, for the program bench.
//
//   norvel-key-to-screen [--rounds N] [--presses N] [--key KEYS]
//                        [--quiet MS] [--verbose] NAME=WINDOW[,KEYS]...
//
// Each WINDOW (an X window id, decimal or 0x-hex: a top-level window, whose
// page draws into it) gets the keyboard focus in turn and then N presses of
// its keys (default 3, of --key, by default "Right"); KEYS are key names
// (keysyms) joined by "+", held down in that order and let go in the other
// ("Alt_L+Right" for Alt+Right); a round is one turn of every window, so
// that the machine's load falls on all of them alike. Before each press
// the window must have been still for the quiet time (default 250 ms): no
// change of its pixels. A press is timed until the first DamageNotify whose
// rectangle really holds new pixels (a repaint of the same pixels does not
// count: each damaged rectangle is read back and compared with the
// window's last known contents) and, for what follows later (a list below
// the grid, say), until the last change before the window is still again.
// Prints one line a press:
//
//   NAME FIRST_MS LAST_MS CHANGES
//
// FIRST_MS and LAST_MS in ms with a tenth, "-" for a press that changed
// nothing within 5 s; CHANGES the number of changed rectangles. --verbose
// adds the wall-clock time at which the key was sent (to set beside the
// page's own marks) and a line "  NAME +MS WxH+X+Y" for each change, to see
// which part of the window each frame brought. The times are the client's monotonic
// clock as each event is read from the server's connection, the first
// read from the moment the key is sent; on the same machine as the server
// (Xvfb) that is within a fraction of a millisecond of the server's own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Target {
  std::string name;
  Window window = 0;
  // The keys pressed together; empty: those of --key.
  std::string keys;
  std::vector<KeyCode> codes;
  Damage damage = 0;
  int width = 0;
  int height = 0;
  // The window's last known pixels, one 32-bit word each, row after row.
  std::vector<unsigned> pixels;
};

struct Options {
  int rounds = 5;
  int presses = 3;
  const char* key = "Right";
  int quiet_ms = 250;
  bool verbose = false;
};

int damage_event_base = 0;
int damage_error_base = 0;

// Reads a rectangle of a window's pixels from the server as 32-bit words
// (Xvfb's 24-bit visual keeps each pixel in 32 bits); empty when the read
// fails (the window was unmapped or moved off the screen).
std::vector<unsigned> read_pixels(Display* display, Window window, int x, int y, int width, int height) {
  std::vector<unsigned> out;
  if (width <= 0 || height <= 0) return out;
  XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) return out;
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    if (image->bits_per_pixel == 32) {
      std::memcpy(&out[static_cast<size_t>(row) * width], image->data + static_cast<size_t>(row) * image->bytes_per_line,
                  static_cast<size_t>(width) * 4);
    } else {
      for (int col = 0; col < width; ++col)
        out[static_cast<size_t>(row) * width + col] = static_cast<unsigned>(XGetPixel(image, col, row));
    }
  }
  XDestroyImage(image);
  return out;
}

// Reads the damaged rectangle back and compares it with the window's last
// known pixels, which it then updates; whether any pixel changed.
bool take_change(Display* display, Target& target, const XRectangle& area) {
  const int x0 = std::max(0, static_cast<int>(area.x));
  const int y0 = std::max(0, static_cast<int>(area.y));
  const int x1 = std::min(target.width, area.x + static_cast<int>(area.width));
  const int y1 = std::min(target.height, area.y + static_cast<int>(area.height));
  if (x1 <= x0 || y1 <= y0) return false;
  const int width = x1 - x0;
  auto now = read_pixels(display, target.window, x0, y0, width, y1 - y0);
  if (now.empty()) return false;
  bool changed = false;
  for (int row = 0; row < y1 - y0; ++row) {
    unsigned* known = &target.pixels[static_cast<size_t>(y0 + row) * target.width + x0];
    const unsigned* fresh = &now[static_cast<size_t>(row) * width];
    if (std::memcmp(known, fresh, static_cast<size_t>(width) * 4) != 0) {
      changed = true;
      std::memcpy(known, fresh, static_cast<size_t>(width) * 4);
    }
  }
  return changed;
}

// One change of a window's pixels: when (ms since `start`) and where.
struct Change {
  double at;
  XRectangle area;
};

// What a pump's callback says after a change: go on waiting (the quiet
// time counted again from this change), or stop at once.
enum class Next { keep_waiting, stop };

// Reads the server's events, handing each DamageNotify that changed a
// target's pixels to `on_change` with the target and the time (ms since
// `start`) at which it was read. Returns once `wait_ms` pass with no such
// change, or when `on_change` says stop.
template <typename OnChange>
void pump(Display* display, std::vector<Target>& targets, Clock::time_point start, int wait_ms, OnChange on_change) {
  const int fd = ConnectionNumber(display);
  auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    if (XPending(display) == 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left)) <= 0) return;
    }
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const double at = ms_since(start);
      if (event.type != damage_event_base + XDamageNotify) continue;
      const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
      for (auto& target : targets) {
        if (target.damage != notify.damage || !take_change(display, target, notify.area)) continue;
        if (on_change(target, Change{at, notify.area}) == Next::stop) return;
        deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
      }
    }
  }
}

// Waits until no target's pixels have changed for `quiet_ms` (at most 10 s).
void wait_until_still(Display* display, std::vector<Target>& targets, int quiet_ms) {
  const auto limit = Clock::now() + std::chrono::seconds(10);
  pump(display, targets, Clock::now(), quiet_ms,
       [&](Target&, const Change&) { return Clock::now() < limit ? Next::keep_waiting : Next::stop; });
}

void refresh_pixels(Display* display, Target& target) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, target.window, &attributes)) return;
  target.width = attributes.width;
  target.height = attributes.height;
  target.pixels = read_pixels(display, target.window, 0, 0, target.width, target.height);
}

// The key codes of KEYS (key names joined by "+"); empty when a name is
// unknown or has no key on this keyboard.
std::vector<KeyCode> key_codes(Display* display, const std::string& keys) {
  std::vector<KeyCode> codes;
  size_t from = 0;
  for (;;) {
    const size_t plus = keys.find('+', from);
    const std::string name = keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    const KeySym keysym = name.empty() ? NoSymbol : XStringToKeysym(name.c_str());
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) return {};
    codes.push_back(code);
    if (plus == std::string::npos) return codes;
    from = plus + 1;
  }
}

// Presses the keys together: down in order, up in the reverse order.
void press_keys(Display* display, const std::vector<KeyCode>& codes) {
  for (const KeyCode code : codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) XTestFakeKeyEvent(display, *code, False, CurrentTime);
}

std::optional<Window> parse_window(const char* text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (!end || *end != '\0' || value == 0) return std::nullopt;
  return static_cast<Window>(value);
}

int usage() {
  std::fprintf(stderr,
               "usage: norvel-key-to-screen [--rounds N] [--presses N] [--key KEYS] [--quiet MS] [--verbose] "
               "NAME=WINDOW[,KEYS]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<Target> targets;
  for (int at = 1; at < argc; ++at) {
    const std::string arg = argv[at];
    const bool has_value = at + 1 < argc;
    if (arg == "--rounds" && has_value) options.rounds = std::atoi(argv[++at]);
    else if (arg == "--presses" && has_value) options.presses = std::atoi(argv[++at]);
    else if (arg == "--key" && has_value) options.key = argv[++at];
    else if (arg == "--quiet" && has_value) options.quiet_ms = std::atoi(argv[++at]);
    else if (arg == "--verbose") options.verbose = true;
    else {
      const auto equals = arg.find('=');
      if (equals == std::string::npos || equals == 0) return usage();
      const auto comma = arg.find(',', equals);
      const auto window = parse_window(arg.substr(equals + 1, comma == std::string::npos ? std::string::npos : comma - equals - 1).c_str());
      if (!window) return usage();
      Target target;
      target.name = arg.substr(0, equals);
      target.window = *window;
      if (comma != std::string::npos) target.keys = arg.substr(comma + 1);
      targets.push_back(std::move(target));
    }
  }
  if (targets.empty() || options.rounds < 1 || options.presses < 1 || options.quiet_ms < 10) return usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "norvel-key-to-screen: cannot open the display\n");
    return 1;
  }
  int major = 0, minor = 0, test_event = 0, test_error = 0;
  if (!XTestQueryExtension(display, &test_event, &test_error, &major, &minor)) {
    std::fprintf(stderr, "norvel-key-to-screen: the X server has no XTEST\n");
    return 1;
  }
  if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) {
    std::fprintf(stderr, "norvel-key-to-screen: the X server has no DAMAGE\n");
    return 1;
  }
  for (auto& target : targets) {
    if (target.keys.empty()) target.keys = options.key;
    target.codes = key_codes(display, target.keys);
    if (target.codes.empty()) {
      std::fprintf(stderr, "norvel-key-to-screen: no keys %s on this keyboard\n", target.keys.c_str());
      return 1;
    }
    target.damage = XDamageCreate(display, target.window, XDamageReportRawRectangles);
    refresh_pixels(display, target);
    if (target.pixels.empty()) {
      std::fprintf(stderr, "norvel-key-to-screen: cannot read the window %s\n", target.name.c_str());
      return 1;
    }
  }

  for (int round = 0; round < options.rounds; ++round) {
    for (auto& target : targets) {
      // The focus moves to this window: its page may repaint (a focus
      // ring, a blur), which must be over before the first press.
      XSetInputFocus(display, target.window, RevertToPointerRoot, CurrentTime);
      XSync(display, False);
      wait_until_still(display, targets, options.quiet_ms);
      for (int press = 0; press < options.presses; ++press) {
        wait_until_still(display, targets, options.quiet_ms);
        refresh_pixels(display, target);
        std::vector<Change> changes;
        const auto start = Clock::now();
        const double sent_at = std::chrono::duration<double, std::milli>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
        press_keys(display, target.codes);
        XFlush(display);
        // Up to 5 s for the first change, then until the window is still.
        pump(display, targets, start, 5000, [&](Target& changed, const Change& change) {
          if (&changed != &target) return Next::keep_waiting;
          changes.push_back(change);
          return Next::stop;
        });
        if (!changes.empty()) {
          pump(display, targets, start, options.quiet_ms, [&](Target& changed, const Change& change) {
            if (&changed == &target) changes.push_back(change);
            return Next::keep_waiting;
          });
        }
        if (changes.empty()) {
          std::printf("%s - - 0\n", target.name.c_str());
        } else {
          std::printf("%s %.1f %.1f %zu\n", target.name.c_str(), changes.front().at, changes.back().at, changes.size());
          if (options.verbose) {
            std::printf("  %s sent at %.1f (ms since the epoch)\n", target.name.c_str(), sent_at);
            for (const auto& change : changes)
              std::printf("  %s +%.1f %dx%d+%d+%d\n", target.name.c_str(), change.at, change.area.width,
                          change.area.height, change.area.x, change.area.y);
          }
        }
        std::fflush(stdout);
      }
    }
  }
  for (auto& target : targets) XDamageDestroy(display, target.damage);
  XCloseDisplay(display);
  return 0;
}
