#!/usr/bin/env bash
# The tray icon follows the desktop's tray hosts, under Xvfb with trayer as
# the XEmbed host and a mock StatusNotifierWatcher as the other. Started
# before any host, the program shows its icon in trayer when trayer starts
# later: one icon, a status icon whose left click shows the pop-over. When
# trayer goes and a watcher runs, the icon registers as an indicator whose
# menu's first item toggles the pop-over; trayer back beside the watcher
# leaves it so; when the watcher goes, the indicator leaves the bus and the
# status icon is in trayer again; trayer restarted, the icon docks again.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 120 1280x800 -- "$0" "$@"
program="$build_dir/norvel-tray-e2e"
e2e_private_session "tray follow e2e"

popover_hidden() { ! popover_shown; }
# How many icons of the program trayer holds.
icons() { xwininfo -tree -id "$panel" | grep -c "(\"$(basename "$program")\"" || true; }
# An indicator writes its picture where its host reads it, named after it.
indicator_pictures() { compgen -G "$XDG_RUNTIME_DIR/com.norvel.app-tray/*.png"; }
indicator_built() { indicator_pictures >/dev/null; }
registered() { [ "$(watcher_registrations "$work/watcher.log")" -gt 0 ]; }
# A click within 300 ms of a hide is taken for the click that caused it and
# leaves the pop-over hidden; every first click comes 0.4 s after the last
# hide was seen (tray.sh says why that is enough however slow either side).
past_click_guard() { sleep 0.4; }
# A left click shows the pop-over and a second one hides it.
popover_toggles() {
  past_click_guard
  click_tray_icon 1
  wait_for 30 popover_shown || fail "a left click $1 did not show the pop-over"
  [ "$(icons)" = 1 ] || fail "trayer holds $(icons) icons of the program"
  click_tray_icon 1
  wait_for 10 popover_hidden || fail "a second click $1 did not hide the pop-over"
}

echo "tray follow e2e: with no tray host running, the program builds its icon"
"$program" --hidden &
pid=$!
wait_for 30 indicator_built || fail "the program built no indicator without a tray host"
first_picture=$(basename "$(indicator_pictures | head -n1)" .png) first_day=$(date +%F)

echo "tray follow e2e: trayer starts later: the icon is a status icon there"
start_tray_host
trayer_pid=${helpers[-1]}
wait_for 30 tray_icon_embedded || fail "the icon did not appear in the tray started after the program"
popover_toggles "on the icon in the late tray"

echo "tray follow e2e: trayer goes while a StatusNotifier host runs: the icon is an indicator"
start_notifier_watcher "$work/watcher.log"
stop_helper "$trayer_pid"
wait_for 30 registered || fail "no indicator was registered once trayer went"
find_indicator "$work/watcher.log"
item_exported() { indicator_property Id >/dev/null 2>&1; }
# The day's picture and the tooltip as its title, kept through the moves
# (unless the day changed since the start).
[ "$(date +%F)" != "$first_day" ] || [ "$(indicator_property IconName)" = "$first_picture" ] ||
  fail "the indicator shows $(indicator_property IconName), not the day's picture $first_picture"
title=$(indicator_property Title)
[[ "$title" =~ ^[0-9]+\ [A-Za-z]+\ [0-9]{4}\ ·\ [A-Z][a-z]+\ [0-9]+,\ [0-9]{4}$ ]] ||
  fail "the indicator's title is not the tooltip: $title"
# Its menu starts with the item that stands in for the click, and that
# item toggles the pop-over.
labels=$(indicator_menu_labels)
[ "$labels" = "Show calendar|Open Norvel|Quit" ] || fail "the indicator's menu reads $labels"
xdotool mousemove 1200 20  # where a top panel's indicator would be
past_click_guard
choose_indicator_item "Show calendar"
wait_for 20 popover_shown || fail "the indicator's item did not show the pop-over"
choose_indicator_item "Show calendar"
wait_for 10 popover_hidden || fail "the indicator's item did not hide the pop-over"

echo "tray follow e2e: trayer back beside the watcher: the indicator stays, alone"
start_tray_host
# Nothing to wait for when the program rightly does nothing: two seconds in
# which a second icon would show.
for _ in $(seq 20); do
  [ "$(icons)" = 0 ] || fail "an icon appeared in trayer beside the indicator"
  sleep 0.1
done
item_exported || fail "the indicator left the bus while its host ran"

echo "tray follow e2e: the watcher goes: the indicator leaves the bus, the status icon is back"
stop_helper "$watcher_pid"
wait_for 30 tray_icon_embedded || fail "the icon did not come back to trayer"
wait_for 10 eval '! item_exported' || fail "the indicator stayed on the bus beside the status icon"
popover_toggles "on the icon back in trayer"

echo "tray follow e2e: trayer restarts with no other host: the status icon docks again"
stop_helper "${helpers[-1]}"
start_tray_host
wait_for 30 tray_icon_embedded || fail "the icon did not dock in the restarted trayer"
popover_toggles "on the icon in the restarted trayer"
echo "tray follow e2e: all checks passed"
