# What the personal-event journeys share (sourced after harness.bash, inside
# a page session): the program started in a process group of its own, so
# that a kill takes it whole, as a power cut, an out-of-memory kill or a
# log-out does; the panel of today; adding an event through its form; and
# what the page and the shell's file hold.

state_file="$XDG_DATA_HOME/com.norvel.app/shell-state.json"
# The web view's own files (its storage among them).
webview="$(dirname "$state_file")/webview"
# Where the program writes its file first: a folder made there fails every save ("in the way").
temp_file="$(dirname "$state_file")/shell-state.tmp"

# Starts the program as the leader of a new process group (`pid` is also
# the group's id); the web processes it starts belong to the group.
start_in_own_group() { setsid "$program" "$@" >>"$log" 2>&1 & pid=$!; }
# Kills the whole group at once, with no time to write anything more.
kill_group() {
  kill -9 -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
# The cleanup at exit of a script that starts the program in its own group: the whole group goes.
e2e_cleanup_group() { if [ -n "$pid" ]; then kill -9 -- "-$pid" 2>/dev/null || true; fi; e2e_cleanup; }

# start_at WIDTH [AFTER_SKIP]: the program started, its first-run dialog
# skipped, and its main window (`main_window`) WIDTH x 720 px at the screen's
# top left, all of it on the screen (Xvfb runs no window manager to keep it
# there), for real clicks at the screen points of the page's elements.
# AFTER_SKIP, page code, runs in the same page script as the click on Skip,
# before anything slower can happen (the tray tip that Skip shows, say).
start_at() {
  e2e_start >"$log" 2>&1
  page_wait 90 main 'return visible(byText("[role=dialog] button", "Skip"))' || fail "no first-run dialog"
  page_do_true main 'const skipped = click(byText("[role=dialog] button", "Skip"), "Skip");'"${2:-}"'
    return skipped' || fail "could not skip the first-run dialog"
  main_window=$(xdotool search --onlyvisible --name '^Norvel$' | head -n1)
  xdotool windowmove "$main_window" 0 0 windowsize "$main_window" "$1" 720
  page_wait 20 main "return document.documentElement.clientWidth === $1" || fail "the window did not take $1 px"
}

# within SECONDS COMMAND...: like wait_for, but bounded by the clock: a
# page that never answers (one that failed to start) makes each try of a
# page script last its full 20 s.
within() {
  local end=$((SECONDS + $1)); shift
  until "$@"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.1; done
}

# The page of the main window is up; the first-run dialog, if any, skipped.
page_up() {
  within 90 page_do_true main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "the page did not come up"
  if page_true main 'return !!document.querySelector("[role=dialog]")'; then
    page_do_true main 'return click(byText("[role=dialog] button", "Skip"), "Skip")' || fail "no Skip"
  fi
}

today_cell='document.querySelector("[role=gridcell][aria-current=date] button")'
# The button below a list of personal events that opens the form, in either language.
add_button='all("button").find((button) => button.textContent.trim().startsWith("+ "))'
# The month page with today's panel open.
open_today() {
  page_do_true main 'click(all("a[href=\"/month\"]")[0], "the month link"); return true' || fail "no month link"
  page_wait 30 main "return visible($today_cell)" || fail "the month page did not show today"
  page_do_true main "return click($today_cell, 'today')" || fail "today's cell cannot be chosen"
  page_wait 10 main "const add = $add_button; return visible(add) && !!add.closest('[data-testid=day-panel]')" ||
    fail "today's panel has no add button"
}
# Put before a script: `until(test, what)` waits (up to 15 s, frame by
# frame) until test() gives a true value, and gives it.
page_until='
const until = async (test, what) => {
  for (const end = Date.now() + 15000; Date.now() < end; await painted()) { const found = test(); if (found) return found; }
  throw new Error("no " + what);
};
'
# add_event_today TITLE: the whole of open_today and add_event in one
# script (one round trip to the page, where a journey repeats it): the
# first-run dialog skipped, the month page, today's panel, the form saved.
add_event_today() {
  local answer
  answer=$(page_do main "$page_until"'
    const skip = byText("[role=dialog] button", "Skip");
    if (skip) { skip.click(); await painted(); }
    click(all("a[href=\"/month\"]")[0], "the month link");
    click(await until(() => visible('"$today_cell"') && '"$today_cell"', "today\u2019s cell"), "today");
    click(await until(() => byText("button", "+ Add a personal event"), "add button"), "add");
    const form = await until(() => document.querySelector("[data-testid=personal-form]"), "form");
    const title = form.querySelector("input:not([type])");
    title.value = "'"$1"'"; title.dispatchEvent(new Event("input", { bubbles: true }));
    await painted();
    return click(byText("[data-testid=personal-form] button", "Save"), "Save")') || true
  [ "$answer" = '{"ok":true,"value":true}' ] || fail "\"$1\" could not be added: $answer"
}
# add_event TITLE: fills the panel's form and saves it.
add_event() {
  page_do_true main 'click(byText("button", "+ Add a personal event"), "add"); await painted();
    const form = document.querySelector("[data-testid=personal-form]");
    const title = form.querySelector("input:not([type])");
    title.value = '"\"$1\""'; title.dispatchEvent(new Event("input", { bubbles: true }));
    await painted();
    return click(byText("[data-testid=personal-form] button", "Save"), "Save")' || fail "the form did not take \"$1\""
}

# page_lists TITLE...: every title among the personal rows shown (on the
# Today page, which lists the next days, or today's panel).
page_lists() {
  local want
  want=$(printf '"%s",' "$@")
  page_do_true main 'const rows = all("[data-testid=personal-occurrence]").map((row) => row.textContent);
    return ['"${want%,}"'].every((title) => rows.some((text) => text.includes(title)))'
}
# What the page lists, for a failure message.
page_listed() {
  page_do main 'return all("[data-testid=personal-occurrence]").map((row) => row.textContent.trim().replace(/\s+/g, " ")).join(" | ")'
}
# file_holds TITLE...: the shell's file holds an event of each title.
file_holds() {
  local title
  for title in "$@"; do grep -qs "\"title\":\"$title\"" "$state_file" || return 1; done
}
# file_lacks TITLE: the shell's file holds no event of that title.
file_lacks() { ! grep -qs "\"title\":\"$1\"" "$state_file"; }
# The save problem the page says now: its kind, or nothing.
save_problem() {
  page_do main 'const shown = document.querySelector("[data-testid=save-problem]");
    return visible(shown) ? shown.dataset.kind + ": " + said(shown) : ""' |
    sed -nE 's/^\{"ok":true,"value":"(.*)"\}$/\1/p'
}
# add_event_typed TITLE: as a user adds an event to the open day panel, with
# real input (xdotool): a click on the add button, the title typed into its
# field, a click on Save.
personal_title_field='document.querySelector("[data-testid=personal-form] input:not([type])")'
add_event_typed() {
  click_on "the add button" 'byText("button", "+ Add a personal event")'
  page_wait 10 main "return visible($personal_title_field)" || fail "the form did not open"
  click_on "the title field" "$personal_title_field"
  local window
  window=$(xdotool search --onlyvisible --name '^Norvel$' 2>/dev/null | head -n1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 15 "$1"
  page_wait 10 main "return $personal_title_field.value === '$1'" || fail "the title field did not take \"$1\""
  click_on "Save" 'byText("[data-testid=personal-form] button", "Save")'
}

# The personal rows of today's panel; row_button ID N: the Nth button (0:
# Edit, 1: Delete) of the row of the event ID there.
panel_rows='[data-testid=day-panel] [data-testid=personal-occurrence]'
row_button() { echo "document.querySelector('$panel_rows[data-id=\"$1\"]')?.querySelectorAll('button')[$2]"; }
# edit_title_typed ID TITLE: Edit on the event's row, its title replaced as a user does, Save.
edit_title_typed() {
  click_on "Edit of $1" "$(row_button "$1" 0)"
  page_wait 10 main "return visible($personal_title_field)" || fail "the form did not open for $1"
  click_on "the title field" "$personal_title_field"
  xdotool windowfocus --sync "$(main_window)" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 15 "$2"
  page_wait 10 main "return $personal_title_field.value === '$2'" || fail "the title field did not take \"$2\""
  click_on "Save" 'byText("[data-testid=personal-form] button", "Save")'
  page_wait 10 main "return !document.querySelector('[data-testid=personal-form]')" || fail "the form did not close"
}
# delete_typed ID: Delete on the event's row, clicked.
delete_typed() {
  click_on "Delete of $1" "$(row_button "$1" 1)"
  page_wait 10 main "return !document.querySelector('$panel_rows[data-id=\"$1\"]')" || fail "Delete did not delete $1"
}
# listed_exactly TITLE...: the titles of the personal rows shown (on the
# Today page and in today's panel alike) are these, in any order.
listed_exactly() {
  local want
  want=$(printf '"%s",' "$@")
  page_do_true main 'const rows = [...new Set(all("[data-testid=personal-occurrence] p:first-of-type").map((p) => p.textContent.trim()))].sort();
    return JSON.stringify(rows) === JSON.stringify(['"${want%,}"'].sort())'
}
# stop_with_sigterm: SIGTERM, as a log-out sends it; gives the program's exit
# code in `code` and the end's line on stderr in `said`.
stop_with_sigterm() {
  kill -TERM "$pid"
  timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the program"
  code=0
  wait "$pid" || code=$?
  pid=
  said=$(grep 'Norvel ends without saving' "$log" | tail -n 1 || true)
}
# The files where a stop keeps what it could not write.
kept_files() { find "$XDG_RUNTIME_DIR/com.norvel.app" -maxdepth 1 -name 'unsaved-*.json' 2>/dev/null; }
# What helps to read a failed journey over stops: the log's end, the
# shell's file, the kept file and the rows listed.
stop_failure_details() {
  tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo
  echo "kept: $(kept_files | xargs -r cat)"; echo "listed: $(page_listed)"
}
# A start with the month page's panel of today open.
start_on_today() {
  start_in_own_group
  page_up
  open_today
}

# on_disk TEXT: the web view's storage files hold TEXT (in UTF-16, as WebKit keeps its values).
on_disk() {
  /usr/bin/python3 - "$webview" "$1" <<'PY'
import os, sys
root, text = sys.argv[1], sys.argv[2].encode('utf-16-le')
for folder, _, files in os.walk(root):
    for name in files:
        try:
            with open(os.path.join(folder, name), 'rb') as f:
                if text in f.read():
                    sys.exit(0)
        except OSError:
            pass
sys.exit(1)
PY
}
# pad_state_file SIZE [MEMBER]: the state file (a JSON object) made exactly
# SIZE bytes by a member of another version's, "newer", whose text takes
# the rest; MEMBER, when given, is taken out of the file first.
pad_state_file() {
  /usr/bin/python3 - "$state_file" "$1" "${2:-}" <<'PY' || fail "the state file could not be padded"
import json, sys
path, size, member = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, encoding='utf-8') as f:
    state = json.load(f)
state.pop(member, None)
write = lambda: json.dumps(state, ensure_ascii=False, separators=(',', ':')).encode('utf-8')
state['newer'] = ''
state['newer'] = 'x' * (size - len(write()))
with open(path, 'wb') as f:
    f.write(write())
PY
  [ "$(stat -c %s "$state_file")" -eq "$1" ] || fail "the state file is not of $1 bytes"
}


# event ID TITLE: a personal event's record on 11 February 2027 (the journeys' day), once, without a reminder.
event() {
  printf '{"id":"%s","title":"%s","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}' "$@"
}

# failing_data_disk: the data folder on a disk whose saves can be made to
# fail with nothing to help them: a small tmpfs (in the journey's own mount
# namespace, e2e_in_own_mounts) that fill_disk fills after taking away the
# room the program keeps on it ("disk-reserve"), or, where none can be
# mounted, a folder that fill_disk puts in the temporary file's place.
# free_disk gives the space back; $disk says which it is.
failing_data_disk() {
  reserve="$(dirname "$state_file")/disk-reserve"
  mkdir -p "$XDG_DATA_HOME"
  if [ -n "${NORVEL_E2E_OWN_MOUNTS:-}" ] && mount -t tmpfs -o size=48m,mode=0700 tmpfs "$XDG_DATA_HOME"; then
    disk=tmpfs
    fill_disk() {
      rm -f "$reserve"
      dd if=/dev/zero of="$XDG_DATA_HOME/filler" bs=64k status=none 2>/dev/null || true
    }
    free_disk() { rm -f "$XDG_DATA_HOME/filler"; }
  else
    disk="a folder in the temporary file's place"
    fill_disk() { mkdir -p "$temp_file/in-the-way"; }
    free_disk() { rm -rf "$temp_file"; }
  fi
}

# reserve_data_disk: the data folder on a small tmpfs of its own (in the
# journey's own mount namespace, e2e_in_own_mounts) where the room the
# program keeps for its saves ("disk-reserve", $reserve) stays when
# fill_disk fills the rest to its last byte; free_disk gives the space
# back. Where no tmpfs can be had, the journey is skipped.
reserve_data_disk() {
  if [ -z "${NORVEL_E2E_OWN_MOUNTS:-}" ]; then
    echo "$e2e_name: skipped: a tmpfs of its own needs root and a mount namespace"
    exit 0
  fi
  mkdir -p "$XDG_DATA_HOME"
  mount -t tmpfs -o size=48m,mode=0700 tmpfs "$XDG_DATA_HOME" || fail "no tmpfs could be mounted"
  fill_disk() { dd if=/dev/zero of="$XDG_DATA_HOME/filler" bs=64k status=none 2>/dev/null || true; }
  free_disk() { rm -f "$XDG_DATA_HOME/filler"; }
}
reserve="$(dirname "$state_file")/disk-reserve"
# The reserve's length, and the bytes of the disk it holds (its allocated blocks).
reserve_length() { stat -c %s "$reserve" 2>/dev/null || echo 0; }
reserve_held() { stat -c '%b %B' "$reserve" 2>/dev/null | awk '{ print $1 * $2 }' | grep . || echo 0; }
# The reserve of a small data folder is whole: 1 MiB, every byte of it held.
reserve_whole() { [ "$(reserve_length)" = 1048576 ] && [ "$(reserve_held)" = 1048576 ]; }
# The page says that a save went into the room kept.
reserve_said() { [[ "$(save_problem)" == reserveUsed:*"The disk is full."* ]]; }
