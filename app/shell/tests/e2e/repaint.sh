#!/usr/bin/env bash
# The main window repaints what another window covered: under Xvfb with no
# compositing manager, a pop-up window (as the tray's pop-over or a tooltip
# would) is shown over the page and taken away; the part it covered must
# look as it did before at once, not stay blank until the page changes.
# (With GPU compositing, WebKitGTK left such parts blank for up to a
# minute; the program draws its pages without it.)
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "repaint e2e"
shots="$build_dir/e2e-screenshots"
e2e_failure_details() {
  tail -n 20 "$log"
  mkdir -p "$shots" && cp "$work/before.png" "$shots/repaint_before.png" && cp "$work/after.png" "$shots/repaint_after.png" &&
    echo "screenshots in $shots/repaint_before.png and repaint_after.png"
}

e2e_start > "$log" 2>&1
page_wait 90 main 'return visible(byText("[role=dialog] button", "Skip"))' || fail "no first-run dialog"
# Skip, then close the toast it brings, so that nothing moves on the page.
page_do_true main 'return click(byText("[role=dialog] button", "Skip"), "Skip")' || fail "no Skip"
page_wait 10 main 'return all("div[aria-live].fixed button").length > 0' || fail "no toast after the first-run dialog"
page_do_true main 'return click(all("div[aria-live].fixed button")[0], "the toast")' || fail "the toast cannot be closed"
page_wait 10 main 'await painted(); return all("div[aria-live].fixed button").length === 0' || fail "the toast stayed"
# The quote of the day is read after the page is shown (into the room kept
# for it): on a loaded machine it may come well after the rest.
page_wait 120 main 'await painted(); const room = document.querySelector("[data-quote-room]"); return !room || !!room.querySelector("[data-quote]")' ||
  fail "the quote of the day did not come"
main_window=$(xdotool search --onlyvisible --name '^Norvel$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$main_window")"  # X Y WIDTH HEIGHT
# A region of the page's body, below the header (whose clock moves).
cover_x=$((X + 100)) cover_y=$((Y + 100)) cover_w=300 cover_h=300
region() { screenshot "$work/$1.png" && /usr/bin/python3 - "$work/$1.png" "$cover_x" "$cover_y" "$cover_w" "$cover_h" <<'PY'
import sys, hashlib, gi
gi.require_version('GdkPixbuf', '2.0')
from gi.repository import GdkPixbuf
shot = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1])
x, y, w, h = map(int, sys.argv[2:6])
# Only the region's own pixels: a row of the pixbuf's memory runs on to the
# screenshot's right edge (its rowstride), where the page's overlay
# scroll bar fades away by itself.
pixels, stride, n = shot.get_pixels(), shot.get_rowstride(), shot.get_n_channels()
digest = hashlib.sha256()
for row in range(y, y + h):
    digest.update(pixels[row * stride + x * n:row * stride + (x + w) * n])
print(digest.hexdigest())
PY
}
before=$(region before)

echo "repaint e2e: a pop-up window covers part of the page and goes away"
/usr/bin/python3 - "$cover_x" "$cover_y" "$cover_w" "$cover_h" <<'PY'
import sys, gi
gi.require_version('Gtk', '3.0')
from gi.repository import Gtk, GLib
x, y, w, h = map(int, sys.argv[1:5])
cover = Gtk.Window(type=Gtk.WindowType.POPUP)
cover.move(x, y)
cover.set_default_size(w, h)
style = Gtk.CssProvider()
style.load_from_data(b'window { background: #ff00ff; }')
cover.get_style_context().add_provider(style, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
cover.show_all()
GLib.timeout_add(1000, Gtk.main_quit)
Gtk.main()
PY
repainted() { [ "$(region after)" = "$before" ]; }
# Within seconds, not when the page next changes (a minute later, when the
# header's clock moves).
wait_for 10 repainted || fail "the covered part of the window was not painted again"
e2e_kill
echo "repaint e2e: all checks passed"
