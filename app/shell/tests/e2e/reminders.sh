#!/usr/bin/env bash
# Reminders end to end: the real program under Xvfb in a private D-Bus
# session whose notification service is a stand-in that logs every call
# (python3-dbusmock). On the eve of a holiday of the built-in data, after
# the holiday reminder time, the program raises that reminder once; killed
# and started again, it does not raise it a second time, because
# "notified.json" holds its key.
#
# The local clock is fixed through the test build's NORVEL_E2E_LOCAL_TIME.
# The first launch shows its window, whose check page asks for a check at
# once (set_personal_events runs one) with a personal event that shows when
# it has run. The second starts hidden and waits for the reminder thread's
# first check, 30 s after start.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 150 1280x800 -- "$0" "$@"
program="$build_dir/norvel-reminders-e2e"
e2e_private_session "reminders e2e"
folder="$XDG_DATA_HOME/com.norvel.app"
mkdir -p "$folder"
log="$work/notifications.log"

# 22 Bahman 1405 (11 February 2027, day 2461448) is the Victory of the
# Islamic Revolution, a day off of the group "iran", the only one that day.
# The state has no groups, so the reminders follow "iran".
export NORVEL_E2E_LOCAL_TIME="2027-02-10 21:30"
holiday_key='h:revolution-day@2461448'
holiday_title='"Tomorrow is Victory of the Islamic Revolution"'
holiday_body='"22 Bahman · Thursday, February 11"'
printf '%s' '{"notifications":{"holidays":true,"holidayTime":"21:00","festivals":false,"personal":true,"locale":"en"}}' \
  > "$folder/shell-state.json"

e2e_failure_details() { echo "reminders e2e: notification log:"; cat "$log"; }
calls() { grep -c "Notify \"Norvel\" .*$1" "$log" || true; }
calls_are() { [ "$(calls "$1")" -eq "$2" ]; }
ledger_has() { grep -qF "\"$holiday_key\"" "$folder/notified.json" 2>/dev/null; }

start_notification_stand_in "$log"

echo "reminders e2e: the eve of a holiday raises its reminder"
e2e_start
wait_for 40 calls_are '"Today: Launch check"' 1 || fail "the page's reminder check did not run"
calls_are "$holiday_title" 1 || fail "expected one holiday reminder, got $(calls "$holiday_title")"
calls_are '' 2 || fail "expected two notifications, the holiday and the launch's"
grep -F "$holiday_title" "$log" | grep -qF "$holiday_body" || fail "the holiday reminder's body is not $holiday_body"
wait_for 10 ledger_has || fail "notified.json does not hold $holiday_key: $(cat "$folder/notified.json" 2>&1)"

echo "reminders e2e: killed and started hidden, the periodic check does not raise it again"
e2e_kill
# A new personal event, stored before the start, shows when the reminder
# thread's first check (30 s after start) has run; hidden, no page asks.
printf '%s' '{"notifications":{"holidays":true,"holidayTime":"21:00","festivals":false,"personal":true,"locale":"en"},'\
'"personal":[{"id":"periodic","title":"Periodic check","calendar":"gregorian","year":2000,"month":2,"day":10,'\
'"repeat":"yearly","remind":true,"remindTime":"00:00"}]}' > "$folder/shell-state.json"
e2e_start --hidden
wait_for 50 calls_are '"Today: Periodic check"' 1 || fail "the reminder thread's check did not run"
# Holidays come before personal events within a check, so by now a
# repeated holiday reminder would be in the log.
calls_are "$holiday_title" 1 || fail "the holiday reminder was raised again after a restart"
calls_are '' 3 || fail "expected one more notification, the periodic check's"
ledger_has || fail "notified.json lost $holiday_key"
e2e_kill
echo "reminders e2e: all checks passed"
