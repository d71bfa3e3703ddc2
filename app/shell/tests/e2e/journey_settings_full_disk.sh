#!/usr/bin/env bash
# A setting changed while the disk is full survives the next start: the
# data folder is a small tmpfs of its own (in a private mount namespace),
# filled while the program runs, the room the program keeps there taken
# away first; the dark theme is chosen with a real click on the header's
# theme button, and the page says "Not saved". Space
# returns: the program writes its file by itself (the page's own storage,
# on the same disk, is not written again), and SIGTERM ends it as a log-out
# does. Started again, the page is dark. Then the same with the web view's
# storage removed before the start: the page takes the settings from the
# program's file, and the first-run dialog does not come back.
#
# Where no tmpfs can be mounted (not root, or no mount namespace), the
# program's save is made to fail with a folder where it writes its
# temporary file; the page's storage is then not on a full disk, and only
# the start without it is a test.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 240 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "settings full disk journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; df -h "$XDG_DATA_HOME"; }
trap e2e_cleanup_mounts EXIT

failing_data_disk
echo "settings full disk journey: the data folder on $disk"

dark() { page_true main 'return document.documentElement.classList.contains("dark")'; }
not_saved_shown() { [[ "$(save_problem)" == notSaved:*"Not saved:"* ]]; }
theme_button='document.querySelector("header button[aria-label=\"Switch theme\"]")'
# Ends the program with SIGTERM, as a log-out does: it must end as its Quit does.
end_with_sigterm() {
  kill -TERM "$pid"
  timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the program"
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "SIGTERM ended the program with exit code $code"
}

start_in_own_group
page_up
wait_for 10 eval '! dark' || fail "the page starts dark"
fill_disk
click_on "the theme button" "$theme_button"
wait_for 10 dark || fail "the click did not make the page dark"
wait_for 20 not_saved_shown || fail "the page does not say that the change is not saved: \"$(save_problem)\""
echo "settings full disk journey: the page says: $(save_problem)"
free_disk
wait_for 60 grep -q '"widget_theme":"dark"' "$state_file" || fail "the program did not write the theme once space returned"
wait_for 20 eval '[ -z "$(save_problem)" ]' || fail "the page still says: $(save_problem)"
end_with_sigterm

start_in_own_group
page_up
wait_for 20 dark || fail "the theme chosen while the disk was full was lost at the next start"
end_with_sigterm

echo "settings full disk journey: a start without the web view's storage"
rm -rf "$webview"
start_in_own_group
within 90 page_do_true main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "the page did not come up"
wait_for 20 dark || fail "the theme was lost with the web view's storage"
! page_true main 'return !!document.querySelector("[role=dialog]")' || fail "the first-run dialog came back"
kill_group
echo "settings full disk journey: all checks passed"
