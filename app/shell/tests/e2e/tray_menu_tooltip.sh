#!/usr/bin/env bash
# The tray icon's tooltip stays off while its menu is open, so that it
# never lies over the menu's items: under Xvfb with trayer as the XEmbed
# tray host, the pointer rests on the icon until its tooltip shows, a right
# click opens the menu and the pointer rests on the icon again; no tooltip
# shows while the menu is open. A real click on "Quit" then ends the
# program with exit code 0, and once the menu has closed (Escape) the
# tooltip shows again.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 60 1280x800 -- "$0" "$@"
program="$build_dir/norvel-tray-e2e"
e2e_private_session "tray menu tooltip e2e"

popup_shown() { popup "$1" >/dev/null; }
popup_hidden() { ! popup_shown "$1"; }
# "X Y WIDTH HEIGHT" of an X window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
# rest_on_icon: the pointer moves onto the icon and rests there, as a hand
# does before it clicks.
rest_on_icon() {
  local w h left top
  read -r w h left top <<<"$(tray_icon_geometry)"
  xdotool mousemove $((left + w / 2)) $((top + h / 2)) mousemove_relative 1 0
}
# tooltip_on_rest: the pointer rests on the icon until its tooltip shows.
# GTK shows a tooltip only after the pointer moves over the icon, and the
# program may give the icon its tooltip just after it is embedded: a rest
# that came before that shows none, so the pointer rests anew every second
# and a half, up to 40 times (a loaded machine may be slow to show it).
tooltip_on_rest() {
  local _ tick
  for _ in $(seq 40); do
    rest_on_icon
    for tick in $(seq 15); do
      popup_shown TOOLTIP && return 0
      sleep 0.1
    done
  done
  return 1
}

echo "tray menu tooltip e2e: the icon in the tray shows its tooltip"
start_tray_host
"$program" --hidden &
pid=$!
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"
tooltip_on_rest || fail "the icon's tooltip did not show where the pointer rests"

echo "tray menu tooltip e2e: no tooltip while the menu is open"
click_tray_icon 3
wait_for 10 popup_shown POPUP_MENU || fail "a right click did not open the menu"
rest_on_icon
# GTK shows a tooltip half a second after the pointer rests: nothing to
# wait for when none comes, so two seconds in which it would show.
for _ in $(seq 20); do
  popup_shown TOOLTIP && fail "the icon's tooltip showed over its open menu at $(geometry "$(popup TOOLTIP)"), the menu at $(geometry "$(popup POPUP_MENU)")"
  sleep 0.1
done

echo "tray menu tooltip e2e: Escape closes the menu, and the tooltip shows again"
xdotool key Escape
wait_for 10 popup_hidden POPUP_MENU || fail "Escape did not close the menu"
tooltip_on_rest || fail "the icon's tooltip did not come back once the menu closed"

echo "tray menu tooltip e2e: a real click on Quit ends the program with 0"
click_tray_quit
e2e_expect_exit 0 "a click on Quit"
echo "tray menu tooltip e2e: all checks passed"
