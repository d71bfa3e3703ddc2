#!/usr/bin/env bash
# The program end to end under Xvfb: showing or staying hidden at start,
# single instance, a page's commands answered, and kill -9 in the middle of
# a burst of saves never leaving a broken or empty "shell-state.json".
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1280x800 -- "$0" "$@"
program="$build_dir/norvel-shell-e2e"
e2e_private_session "shell e2e"
state="$XDG_DATA_HOME/com.norvel.app/shell-state.json"

visible() { xdotool search --onlyvisible --name '^Norvel$' >/dev/null 2>&1; }
saving() { [ -s "$state" ] && grep -q '"locale":"answered:null:' "$state"; }
# The file must always hold one whole state: twelve keys, valid JSON.
check_state() {
  node -e '
    const text = require("fs").readFileSync(process.argv[1], "utf8");
    const state = JSON.parse(text);
    const keys = ["tray","notifications","personal","channel","start_minimized","locale","week_start","weekend","groups","picks","widget_theme","era"];
    if (JSON.stringify(Object.keys(state)) !== JSON.stringify(keys)) throw new Error("keys " + text);
    if (!/^answered:null:\d+$/.test(state.locale || "")) throw new Error("locale " + text);
  ' "$state" || fail "shell-state.json is broken: $(head -c 300 "$state")"
}

echo "shell e2e: a first launch with --hidden stays in the tray"
e2e_start --hidden
# The second launch below must find this one: on a busy machine the start
# (GTK, the configuration) took longer than a fixed wait, and the second
# launch became the first instance itself.
wait_for 60 test -S "$XDG_DATA_HOME/com.norvel.app/instance.sock" || fail "the first launch did not take the instance"
sleep 4
visible && fail "a first launch with --hidden showed the window"
echo "shell e2e: a second launch with --hidden changes nothing"
timeout 60 "$program" --hidden || fail "the second launch did not exit 0"
sleep 2
visible && fail "a second launch with --hidden showed the window"
echo "shell e2e: a second launch exits 0 and brings the window up"
timeout 60 "$program" || fail "the second launch did not exit 0"
wait_for 30 visible || fail "the second launch did not bring the window up"
echo "shell e2e: the page's commands are answered"
wait_for 30 saving || fail "the page's commands were not answered"
for round in 1 2 3 4; do
  sleep "0.$((RANDOM % 9 + 1))"
  e2e_kill
  check_state
  echo "shell e2e: killed during a burst ($round): $(grep -o '"locale":"[^"]*"' "$state")"
  before=$(grep -o '"locale":"[^"]*"' "$state")
  e2e_start
  wait_for 30 visible || fail "a plain launch did not show the window"
  wait_for 30 bash -c "[ \"\$(grep -o '\"locale\":\"[^\"]*\"' '$state')\" != '$before' ]" ||
    fail "the burst did not resume"
done
e2e_kill
echo "shell e2e: --hidden with start_minimized false shows the window"
printf '{"start_minimized":false}' > "$state"
e2e_start --hidden
wait_for 30 visible || fail "start_minimized false did not show the window"
e2e_kill
echo "shell e2e: all checks passed"
