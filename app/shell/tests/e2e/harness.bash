# What the end-to-end scripts share (sourced, not run). A script
# runs itself again inside a display of its own (e2e_in_display), and the
# inner run calls e2e_private_session for private folders and the cleanup
# of the processes it started: `pid` (the program) and `helpers`.

# The private session bus's settings: it starts no service on demand, so
# that what the machine has installed (a notification daemon, the
# accessibility bus, dconf) neither answers nor shows anything in a test.
e2e_session_bus_config="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/session-bus.conf"

# with_display SECONDS WIDTHxHEIGHT COMMAND...: runs COMMAND in a private
# D-Bus session (e2e_session_bus_config) on an Xvfb display of its own,
# within a time limit: five times SECONDS (about what the script takes on a
# quiet machine), a limit for a hang, not for speed, since a busy machine
# takes several times as long (each step waits for its condition). The
# server picks a free display itself and names it only once it accepts
# connections (-displayfd); choosing a number from the lock files and
# leaving the server to exit in the background, as xvfb-run does, let one
# test's display go while the next test was starting on the same number.
# The server never resets (-noreset): by default it resets whenever its
# last client leaves, and a client connecting just then (trayer right after
# xdpyinfo, say) was turned away with "cannot open display".
with_display() {
  local seconds=$1 screen=$2
  shift 2
  local dir number= server code=0
  dir=$(mktemp -d)
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/server.log" &
  server=$!
  read -r -t 30 number <"$dir/display" || true
  if [ -z "$number" ]; then
    echo "e2e: Xvfb did not start:" >&2
    cat "$dir/server.log" >&2
    kill "$server" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  DISPLAY=":$number" timeout "$((seconds * 5))" dbus-run-session --config-file="$e2e_session_bus_config" -- "$@" || code=$?
  # A failure that a lost display may explain ("cannot open display") says
  # whether the server was still there, and what it logged.
  if [ "$code" -ne 0 ]; then
    kill -0 "$server" 2>/dev/null || echo "e2e: the X server of :$number had ended" >&2
    if [ -s "$dir/server.log" ]; then
      echo "e2e: the X server's log:" >&2
      cat "$dir/server.log" >&2
    fi
  fi
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
  return "$code"
}

# e2e_in_display SECONDS WIDTHxHEIGHT [NAME=VALUE...] -- SCRIPT ARGS...
# with_display for a script that runs itself again inside it.
e2e_in_display() {
  local seconds=$1 screen=$2
  shift 2
  local settings=()
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  with_display "$seconds" "$screen" env NORVEL_E2E_INNER=1 "${settings[@]}" bash "$@"
}
# e2e_in_own_display SECONDS WIDTHxHEIGHT [NAME=VALUE...] -- "$0" "$@": a
# script's first line of work. Run by hand or by CTest, the script runs
# itself again inside a display of its own and ends with that run's exit
# code; inside the display this returns and the script goes on.
e2e_in_own_display() {
  [ -n "${NORVEL_E2E_INNER:-}" ] && return 0
  e2e_in_display "$@"
  exit
}

# The work folder (removed at exit) and private data, home and runtime
# folders; e2e_name prefixes the failure messages.
e2e_private_session() {
  e2e_name=$1
  work=$(mktemp -d)
  pid=
  helpers=()
  trap e2e_cleanup EXIT
  # A step that fails outside a check of its own ends the script (set -e):
  # say which, so that such an end is not a silent one.
  set -E
  trap 'echo "$e2e_name: FAILED: line $LINENO: \"$BASH_COMMAND\" exited $?" >&2' ERR
  export XDG_DATA_HOME="$work/data" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}
# e2e_page_session NAME [LOCAL_TIME]: e2e_private_session for a script
# that drives the page through norvel-page-e2e: an English-speaking system
# (the page picks its first language from it), the page driver's folder,
# the program's log file in `log`, and the local time fixed when given.
e2e_page_session() {
  e2e_private_session "$1"
  export LANG=en_US.UTF-8 NORVEL_E2E_SCRIPTS="$work/scripts"
  if [ -n "${2:-}" ]; then export NORVEL_E2E_LOCAL_TIME="$2"; fi
  mkdir -p "$NORVEL_E2E_SCRIPTS"
  log="$work/program.log"
}
e2e_cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  local helper
  for helper in "${helpers[@]}"; do kill "$helper" 2>/dev/null; done
  # A web process of the killed program may still be writing its last files.
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work"; } || true
}

# e2e_in_own_mounts SCRIPT ARGS...: where it can (as root, with a mount
# namespace to be had), runs the journey again in a private mount namespace
# of its own, where it may mount a small disk for the data folder
# (NORVEL_E2E_OWN_MOUNTS=1 says it has one); NORVEL_E2E_NO_MOUNT=1 keeps it
# where it is.
e2e_in_own_mounts() {
  if [ -z "${NORVEL_E2E_OWN_MOUNTS:-}${NORVEL_E2E_NO_MOUNT:-}" ] && [ "$(id -u)" -eq 0 ] && unshare -m --propagation private true 2>/dev/null; then
    exec unshare -m --propagation private env NORVEL_E2E_OWN_MOUNTS=1 bash "$@"
  fi
}
# The exit trap of a journey with its own mounts: ends the program's process
# group and unmounts the data folder's disk (lazily where a web process on
# its way out still holds a file there) before the usual cleanup.
e2e_cleanup_mounts() {
  if [ -n "$pid" ]; then
    kill -9 -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
  fi
  if [ -n "${NORVEL_E2E_OWN_MOUNTS:-}" ]; then umount "$XDG_DATA_HOME" 2>/dev/null || umount -l "$XDG_DATA_HOME" 2>/dev/null || true; fi
  e2e_cleanup
}

# e2e_failure_details, when a script defines it, adds what helps to read a
# failure (a log, say) before the script ends.
fail() {
  echo "$e2e_name: FAILED: $*" >&2
  if declare -F e2e_failure_details >/dev/null; then e2e_failure_details >&2 || true; fi
  exit 1
}
# wait_for SECONDS COMMAND...: true once COMMAND is, false if it never is.
# SECONDS is a quiet machine's figure; as with the script's own limit, a
# busy machine is given five times as long: a condition that is met ends
# the wait at once, so only a failure takes the whole time.
wait_for() {
  local tries=$(($1 * 10 * 5)); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# stop_helper PID: ends a helper before the script does (a tray host that
# goes away, say), and waits for it.
stop_helper() {
  local kept=() helper
  for helper in "${helpers[@]}"; do [ "$helper" = "$1" ] || kept+=("$helper"); done
  helpers=("${kept[@]}")
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts the program in the background (`pid`); stops it as a kill would.
e2e_start() { "$program" "$@" & pid=$!; }
e2e_kill() { kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }

# Waits for the program to end by itself and checks its exit code.
e2e_expect_exit() {  # e2e_expect_exit CODE WHAT
  timeout 60 tail --pid="$pid" -f /dev/null || fail "$2 did not end the program"
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq "$1" ] || fail "$2 ended the program with exit code $code"
}

# The process ids of every process started by process $1, and by those.
descendants() {
  local child
  for child in $(pgrep -P "$1" || true); do echo "$child"; descendants "$child"; done
}

# The web processes that process $1 started, one a line. Succeeds whatever
# process comes last (a network process, a download child), so that a
# script under `set -e` does not end silently on it.
web_processes_of() {
  local p
  for p in $(descendants "$1"); do
    if [ "$(cat "/proc/$p/comm" 2>/dev/null)" = WebKitWebProces ]; then echo "$p"; fi
  done
}
# The threads of processes $@ that draw a page through GL (GPU compositing):
# the compositor's threads and, where GL runs in software (Mesa's llvmpipe,
# as under Xvfb), its rasterizer threads; "PID NAME" one a line.
gpu_compositing_threads() {
  local p task name
  for p in "$@"; do
    for task in /proc/"$p"/task/*; do
      name=$(cat "$task/comm" 2>/dev/null) || continue
      case "$name" in *Compositor | llvmpipe-*) echo "$p $name" ;; esac
    done
  done
}

# The GL libraries (Mesa's drivers, LLVM, the GL and EGL vendors) mapped in
# each process given, one "PID library" a line; nothing when none.
gl_libraries() {
  local p
  for p in "$@"; do
    awk -v p="$p" '$6 ~ /\/(libLLVM|libEGL_mesa|libGLX_mesa)[^\/]*$|\/dri\/[^\/]*_dri\.so$/ {print p, $6}' \
      "/proc/$p/maps" 2>/dev/null | sort -u
  done
}

# "X Y WIDTH HEIGHT" of every visible window titled "Norvel", one a line.
norvel_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Norvel$' 2>/dev/null); do
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
  done
}

# The tray under Xvfb: trayer as the XEmbed tray host at the bottom right
# (`panel` is its window) and real pointer clicks on the program's icon.
start_tray_host() {
  trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true &
  helpers+=($!)
  wait_for 20 xdotool search --onlyvisible --name '^panel$' >/dev/null || fail "trayer did not start"
  panel=$(xdotool search --onlyvisible --name '^panel$' | head -n1)
}
# The icon's place in the tray host, "WIDTH HEIGHT LEFT TOP", from a line
# like "0x40000e "title": ("norvel-tray-e2e" ...)  32x30+0+0  +1247+769",
# whose class is the program's file name; nothing before it is embedded.
# Read afresh before every click: the host may still resize the icon.
tray_icon_geometry() {
  xwininfo -tree -id "$panel" | grep "(\"$(basename "$program")\"" | head -n1 |
    sed -E 's/.* ([0-9]+)x([0-9]+)[-+][0-9-]+[-+][0-9-]+ +\+(-?[0-9]+)\+(-?[0-9]+) *$/\1 \2 \3 \4/'
}
tray_icon_embedded() { [ -n "$(tray_icon_geometry)" ]; }
# click_tray_icon BUTTON: a click on the middle of the icon (`icon_x`, `icon_y`).
click_tray_icon() {
  local w h left top
  read -r w h left top <<<"$(tray_icon_geometry)"
  [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ] || fail "the icon has no size"
  icon_x=$((left + w / 2)) icon_y=$((top + h / 2))
  xdotool mousemove "$icon_x" "$icon_y" click "$1"
}

# popup TYPE: the X id of a shown window of the program that no window
# manager would handle, of the type (POPUP_MENU, TOOLTIP) its
# _NET_WM_WINDOW_TYPE says.
popup() {
  local id
  for id in $(xdotool search --onlyvisible --classname "^$(basename "$program")\$" 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' &&
      xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_$1" && echo "$id" && return 0
  done
  return 1
}
# click_tray_quit: a right click on the icon opens its menu, and a real
# click on "Quit" (in either language), the last of the status icon's two
# items ("Open Norvel", "Quit").
click_tray_quit() {
  local mx my mw mh
  click_tray_icon 3
  wait_for 10 popup POPUP_MENU >/dev/null || fail "a right click did not open the tray menu"
  read -r mx my mw mh <<<"$(xwininfo -id "$(popup POPUP_MENU)" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')"
  xdotool mousemove $((mx + mw / 2)) $((my + mh * 3 / 4)) click 1
}

# The tray pop-over, "X Y WIDTH HEIGHT" (the one window of 320 x 500), while it shows.
popover() { norvel_windows | awk '$3 == 320 && $4 == 500' | grep .; }
popover_shown() { popover >/dev/null; }

# close_window WINDOW_ID: asks an X window to close, as a window manager's
# close button does (WM_DELETE_WINDOW); Xvfb runs no window manager.
close_window() {
  /usr/bin/python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]
class Event(ctypes.Union):  # XEvent: any event, padded to 24 longs
    _fields_ = [('message', ClientMessage), ('pad', ctypes.c_long * 24)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit('no display')
window = int(sys.argv[1])
event = Event()
event.message.type = 33  # ClientMessage
event.message.window = window
event.message.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
event.message.format = 32
event.message.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
event.message.data[1] = 0  # CurrentTime
if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit('the close request was not sent')
x11.XCloseDisplay(display)  # flushes the request
PY
}

# The page driver of test builds (page_driver.hpp): NORVEL_E2E_SCRIPTS names
# the folder. page_script WINDOW BODY runs BODY, the body of an async
# function, in the page of window WINDOW and prints the answer,
# {"ok":true,"value":...} or {"ok":false,"error":"..."}; it fails when no
# answer comes within 20 s.
page_script_count=0
page_script() {
  local window=$1 body=$2 id
  page_script_count=$((page_script_count + 1))
  id=$(printf 'r%06d' "$page_script_count")
  printf '%s' "$body" > "$NORVEL_E2E_SCRIPTS/$id.$window.part"
  mv "$NORVEL_E2E_SCRIPTS/$id.$window.part" "$NORVEL_E2E_SCRIPTS/$id.$window.js"
  wait_for 20 test -e "$NORVEL_E2E_SCRIPTS/$id.json" || return 1
  cat "$NORVEL_E2E_SCRIPTS/$id.json"
  rm -f "$NORVEL_E2E_SCRIPTS/$id.json"
}
# page_true WINDOW BODY: succeeds when BODY returns exactly true.
page_true() { [ "$(page_script "$@")" = '{"ok":true,"value":true}' ]; }

# Small DOM helpers put before the body of page_do's scripts: visible
# elements, one by its text, a click that fails when there is nothing to
# click, a wait for two painted frames, and what an element says (its text
# without the ligature names of its icons).
page_helpers='
const visible = (el) => !!el && el.getClientRects().length > 0;
const all = (selector) => [...document.querySelectorAll(selector)].filter(visible);
const byText = (selector, text) => all(selector).find((el) => el.textContent.trim() === text);
const click = (el, what) => { if (!el) throw new Error("nothing to click: " + what); el.click(); return true; };
const painted = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
const said = (el) => [...el.childNodes].filter((node) => !node.classList?.contains("nv-icon")).map((node) => node.textContent).join("").trim();
'
# page_do WINDOW BODY: page_script with the helpers; page_do_true likewise.
page_do() { page_script "$1" "$page_helpers$2"; }
page_do_true() { page_true "$1" "$page_helpers$2"; }
# page_wait SECONDS WINDOW BODY: waits until BODY (with the helpers) returns true.
page_wait() { local seconds=$1; shift; wait_for "$seconds" page_do_true "$@"; }
# The main window's X id (the first visible window titled "Norvel").
main_window() { xdotool search --onlyvisible --name '^Norvel$' 2>/dev/null | head -n1 | grep .; }
# click_on WHAT ELEMENT: a real click (xdotool) on the middle of ELEMENT, an
# expression over the main window's page: scrolled into view first, and it
# must be what lies on top there (not under a toast or a panel's edge). The
# pointer is moved there first and the click made only once the element is
# still under it: on a loaded machine the layout may move between the
# measure and the click (a toast that goes gives its room back), and such a
# click is measured again rather than sent to where the element was.
click_on() {
  local at x y left top tries
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  for tries in 1 2 3 4 5; do
    at=$(page_value main "const el = $2;
      if (!visible(el)) throw new Error('not shown');
      el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      await painted();
      const box = el.getBoundingClientRect();
      const x = Math.round(box.left + box.width / 2), y = Math.round(box.top + box.height / 2);
      if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) throw new Error('out of sight at ' + x + ',' + y);
      const top = document.elementFromPoint(x, y);
      if (!top || !(el === top || el.contains(top))) throw new Error('covered at ' + x + ',' + y + ' by ' + (top ? top.outerHTML.slice(0, 80) : 'nothing'));
      return x + ' ' + y") || fail "$1 cannot be clicked: $(page_do main "const el = $2; return el ? [el.getBoundingClientRect().top, innerHeight] : null")"
    read -r x y <<<"$at"
    xdotool mousemove $((left + x)) $((top + y))
    if page_do_true main "await painted(); const el = $2, top = document.elementFromPoint($x, $y);
      return !!top && (el === top || el.contains(top))"; then
      xdotool click 1
      return 0
    fi
  done
  fail "$1 kept moving away from the pointer"
}

# page_in_persian [THEME]: the main window's page switched to Persian (its
# stored settings, then a reload), with THEME ("light" or "dark") when
# given, and back up.
page_in_persian() {
  local theme="${1:+, theme: \"$1\"}"
  page_do_true main 'const settings = JSON.parse(localStorage.getItem("nv-settings"));
    localStorage.setItem("nv-settings", JSON.stringify({ ...settings, locale: "fa"'"$theme"' }));
    window.__reloading = true; setTimeout(() => location.reload(), 50); return true' || fail "could not switch to Persian"
  page_wait 30 main 'const root = document.documentElement, theme = "'"${1:-}"'";
    return !window.__reloading && root.lang === "fa" && root.hasAttribute("data-hydrated")
      && (!theme || root.classList.contains("dark") === (theme === "dark"))' ||
    fail "the page did not come back in Persian${1:+ with the $1 theme}"
}
# page_value WINDOW BODY: the value that BODY (with the helpers) returns,
# as text; fails when the script threw.
page_value() {
  page_do "$1" "$2" | node -e 'const answer = JSON.parse(require("fs").readFileSync(0, "utf8"));
    if (!answer.ok) { console.error(answer.error); process.exit(1); } console.log(answer.value)'
}
# screen_point ELEMENT: "X Y", the screen point of the middle of ELEMENT (an
# expression over the main window's page), brought into view first as a
# user scrolls to it.
screen_point() {
  local at x y left top
  at=$(page_value main "const el = $1; if (!visible(el)) throw new Error('not shown');
    el.scrollIntoView({ block: 'center' }); await painted();
    const box = el.getBoundingClientRect();
    return Math.round(box.left + box.width / 2) + ' ' + Math.round(box.top + box.height / 2)") || return 1
  read -r x y <<<"$at"
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  echo "$((left + x)) $((top + y))"
}

# screen_place ELEMENT: "X Y", the screen point of the middle of ELEMENT as
# the page stands (nothing is scrolled to it), two frames on; fails where it
# is out of sight or something else lies on top there.
screen_place() {
  local left top at x y
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  at=$(page_value main "await painted(); const el = $1;
    if (!visible(el)) throw new Error('not shown');
    const box = el.getBoundingClientRect();
    const x = Math.round(box.left + box.width / 2), y = Math.round(box.top + box.height / 2);
    if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) throw new Error('out of sight at ' + x + ',' + y);
    const top = document.elementFromPoint(x, y);
    if (!top || !(el === top || el.contains(top))) throw new Error('covered at ' + x + ',' + y + ' by ' + (top?.outerHTML.slice(0, 80) ?? 'nothing'));
    return x + ' ' + y") || return 1
  read -r x y <<<"$at"
  echo "$((left + x)) $((top + y))"
}

# screenshot FILE [WINDOW_ID]: a PNG of an X window (the whole screen when
# none is given), through GDK, for a person to look at.
screenshot() {
  /usr/bin/python3 - "$1" "${2:-}" <<'PY'
import sys
import gi
gi.require_version('Gdk', '3.0')
gi.require_version('GdkX11', '3.0')
from gi.repository import Gdk, GdkX11
path, xid = sys.argv[1], sys.argv[2]
display = Gdk.Display.get_default()
window = GdkX11.X11Window.foreign_new_for_display(display, int(xid)) if xid else Gdk.get_default_root_window()
shot = Gdk.pixbuf_get_from_window(window, 0, 0, window.get_width(), window.get_height())
shot.savev(path, 'png', [], [])
PY
}

# Starts python3-dbusmock's notification daemon on the private session bus,
# logging every call to LOG, and waits until it owns its name.
# Debian's interpreter has python3-dbusmock even when another python3 comes
# first on the PATH.
start_notification_stand_in() {  # start_notification_stand_in LOG
  local python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" -m dbusmock --template notification_daemon -l "$1" >"$work/daemon.out" 2>&1 &
  helpers+=($!)
  wait_for 20 notification_service_up || fail "the stand-in notification service did not start: $(cat "$work/daemon.out")"
}
notification_service_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}

# A StatusNotifier host's watcher on the private session bus: python3-dbusmock
# (which lives with Debian's own Python) with the watcher's methods and
# properties, logging every call to LOG (an indicator's registration reads
# 'RegisterStatusNotifierItem "/...'), its process id in `watcher_pid`.
# Waits until it owns its name.
start_notifier_watcher() {  # start_notifier_watcher LOG
  local name=org.kde.StatusNotifierWatcher
  /usr/bin/python3 -m dbusmock --session -l "$1" "$name" /StatusNotifierWatcher "$name" &
  watcher_pid=$!
  helpers+=($watcher_pid)
  wait_for 20 notifier_watcher_up || fail "the stand-in StatusNotifier watcher did not start"
  notifier_watcher_mock AddMethod "$name" RegisterStatusNotifierItem s '' ''
  notifier_watcher_mock AddMethod "$name" RegisterStatusNotifierHost s '' ''
  notifier_watcher_mock AddProperty "$name" IsStatusNotifierHostRegistered '<true>'
  notifier_watcher_mock AddProperty "$name" ProtocolVersion '<0>'
  notifier_watcher_mock AddProperty "$name" RegisteredStatusNotifierItems '<@as []>'
}
notifier_watcher_mock() {  # notifier_watcher_mock METHOD ARGUMENTS...
  gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m "org.freedesktop.DBus.Mock.$1" -- "${@:2}" >/dev/null
}
notifier_watcher_up() {
  gdbus call --session -d org.freedesktop.DBus -o / -m org.freedesktop.DBus.NameHasOwner \
    org.kde.StatusNotifierWatcher | grep -q true
}
# How many indicators registered with the stand-in watcher logging to LOG.
watcher_registrations() {  # watcher_registrations LOG
  grep -c 'RegisterStatusNotifierItem "/' "$1" 2>/dev/null || true
}
# The program's own connection: the bus name whose process is the program.
program_bus_name() {
  local bus_name process
  for bus_name in $(gdbus call --session -d org.freedesktop.DBus -o / -m org.freedesktop.DBus.ListNames |
    grep -o "':[0-9.]*'" | tr -d "'"); do
    process=$(gdbus call --session -d org.freedesktop.DBus -o / \
      -m org.freedesktop.DBus.GetConnectionUnixProcessID "$bus_name" 2>/dev/null | grep -o '[0-9]\+' | tail -n1) || true
    [ "$process" = "$pid" ] && echo "$bus_name" && return 0
  done
  return 1
}
# find_indicator LOG: the program's latest indicator registered with the
# stand-in watcher that logs to LOG, as a host finds it: `owner` (the
# program's bus name) and `item` (the indicator's object path).
find_indicator() {
  item=$(grep -o 'RegisterStatusNotifierItem "/[^"]*"' "$1" | tail -n1 | cut -d'"' -f2)
  owner=$(program_bus_name) || fail "the program is not on the session bus"
}
indicator_property() {  # indicator_property NAME: its value, unquoted
  gdbus call --session -d "$owner" -o "$item" -m org.freedesktop.DBus.Properties.Get -- \
    org.kde.StatusNotifierItem "$1" | sed -E "s/^\(<(objectpath )?'(.*)'>,\)$/\2/"
}
# The shown items of the indicator's menu, "ID LABEL" a line, as a host
# reads them over the menu's bus interface, where each of the root's
# children reads "<(id, {'label': <'text'>, 'visible': <true>}, ...)>".
indicator_menu() {
  gdbus call --session -d "$owner" -o "$(indicator_property Menu)" -m com.canonical.dbusmenu.GetLayout -- \
    0 -1 '["label", "visible"]' | grep -oP "<\(\d+, \{'label': <'[^']*'>, 'visible': <true>\}" |
    sed -E "s/^<\(([0-9]+), \{'label': <'(.*)'>, .*$/\1 \2/"
}
indicator_menu_labels() { indicator_menu | cut -d' ' -f2- | paste -sd '|'; }
choose_indicator_item() {  # choose_indicator_item LABEL: as a host does when it is clicked
  local id
  id=$(indicator_menu | awk -v label="$1" '{ id = $1; sub(/^[0-9]+ /, ""); if ($0 == label) print id }')
  [ -n "$id" ] || fail "the indicator's menu has no item $1"
  gdbus call --session -d "$owner" -o "$(indicator_property Menu)" -m com.canonical.dbusmenu.Event -- \
    "$id" clicked '<0>' 0 >/dev/null
}
