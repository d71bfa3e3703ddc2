#!/usr/bin/env bash
# Many desktop notifications at once through the real GTK backend, from
# several threads while the main loop runs (tests/e2e/notify_burst.cpp):
# first with no notification service on the session bus, where every show
# fails at once (the start after a kill with many reminders due, as the
# kill journey has it), then with a stand-in service that logs each one.
# Neither may crash or make GLib report a critical.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 60 640x480 -- "$0" "$@"
e2e_private_session "notify burst"
burst="$build_dir/norvel-notify-burst"
log="$work/notifications.log"
e2e_failure_details() { echo "notification log:"; tail -n 5 "$log" 2>/dev/null; }

echo "notify burst: no notification service"
"$burst" 4 60 refused || fail "a burst with no notification service failed"

echo "notify burst: a notification service"
start_notification_stand_in "$log"
"$burst" 4 15 shown || fail "a burst with a notification service failed"
calls=$(grep -c 'Notify "Norvel" .*"Burst ' "$log" || true)
[ "$calls" -eq 60 ] || fail "the service was asked to show $calls notifications, not 60"
echo "notify burst: all checks passed"
