# What the journeys of a Quit with something unsaved share (sourced after
# harness.bash, inside a page session, with `program` and `pid` set): the
# desktop's accessibility bus, and the program's question read through it,
# as a screen reader reads it, and answered with real clicks.

# The accessibility bus, started here (the private session bus starts no
# service), and the program's widgets on it.
unset NO_AT_BRIDGE
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y.log" 2>&1 &
helpers+=($!)
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_for 20 a11y_bus_up || fail "the accessibility bus did not start: $(cat "$work/a11y.log")"

# question: the program's question as JSON, {"heading", "detail",
# "buttons": [{"name", "x", "y"}]} with the screen point of each button's
# middle; fails while no question shows.
question() {
  timeout 20 /usr/bin/python3 - "$(basename "$program")" <<'PY' 2>/dev/null
import json, sys
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi

def nodes(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from nodes(child)

desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is None or app.get_name() != sys.argv[1]:
        continue
    for window in (app.get_child_at_index(j) for j in range(app.get_child_count())):
        if window is None or window.get_role() != Atspi.Role.ALERT:
            continue
        if not window.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        inside = list(nodes(window))
        labels = [n.get_name() for n in inside if n.get_role() == Atspi.Role.LABEL]
        buttons = []
        for n in inside:
            if n.get_role() != Atspi.Role.PUSH_BUTTON:
                continue
            box = Atspi.Component.get_extents(n, Atspi.CoordType.SCREEN)
            buttons.append({'name': n.get_name(), 'x': box.x + box.width // 2, 'y': box.y + box.height // 2})
        print(json.dumps({'heading': labels[0] if labels else '', 'detail': '\n'.join(labels[1:]), 'buttons': buttons},
                         ensure_ascii=False))
        sys.exit(0)
sys.exit(1)
PY
}
question_shown() { question >/dev/null; }
question_gone() { ! question_shown; }
# asked_part FIELD: one part of the question (heading, detail).
asked_part() { question | node -e 'console.log(JSON.parse(require("fs").readFileSync(0, "utf8"))[process.argv[1]])' "$1"; }
# answer NAME: a real click on the question's button of that name.
answer() {
  local at
  at=$(question | node -e 'const q = JSON.parse(require("fs").readFileSync(0, "utf8"));
    const b = q.buttons.find((button) => button.name === process.argv[1]);
    if (!b) process.exit(1); console.log(b.x + " " + b.y)' "$1") || fail "the question has no button \"$1\": $(question)"
  xdotool mousemove ${at% *} ${at#* } click 1
}
# button_order: the question's buttons, left to right on the screen.
button_order() {
  question | node -e 'const q = JSON.parse(require("fs").readFileSync(0, "utf8"));
    console.log(q.buttons.sort((a, b) => a.x - b.x).map((b) => b.name).join(" | "))'
}
running() { kill -0 "$pid" 2>/dev/null; }
