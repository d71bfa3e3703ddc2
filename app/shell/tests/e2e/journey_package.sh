#!/usr/bin/env bash
# A data package reaches the open page: a package published with the
# project's own tool (tools/package/publish.mjs) on a loopback HTTPS server,
# whose certificate authority and signing key are made for this run and
# trusted by the test build (NORVEL_E2E_DATA_URL, _KEYS, _CA), is installed
# by the program's package check, and the month page, open all along, shows
# the package's new holiday without reloading. The check_package command
# then answers that the channel is current.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1280x800 -- "$0" "$@"
source_dir=$(cd "$(dirname "$0")/../../../.." && pwd)
program="$build_dir/norvel-page-e2e"
e2e_page_session "package journey" "2027-02-11 10:00"
e2e_failure_details() {
  tail -n 40 "$log"; echo "requests:"; cat "$work/root/requests.log" 2>/dev/null | tail -n 5
}

echo "package journey: a certificate authority, a server certificate and a signing key"
keys="$work/keys"
mkdir -p "$keys" "$work/root"
(
  cd "$keys"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout ca.key -out ca.pem -days 2 \
    -subj /CN=norvel-test-ca -addext basicConstraints=critical,CA:TRUE \
    -addext keyUsage=critical,keyCertSign,cRLSign
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1
  printf 'subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n' > server.ext
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 -extfile server.ext
  openssl genpkey -algorithm ed25519 -out sign.pem
  printf '[{"id":"2026-a","public":"%s"}]' "$(openssl pkey -in sign.pem -pubout -outform DER | tail -c 32 | base64 -w0)" \
    > trusted.json
) >/dev/null 2>&1 || fail "openssl could not make the keys"

node "$source_dir/app/shell/tests/package-server.mjs" "$work/root" "$keys/server.pem" "$keys/server.key" \
  > "$work/port" 2>"$work/server.err" &
helpers+=($!)
wait_for 20 grep -q . "$work/port" || fail "the data server did not start: $(cat "$work/server.err")"
port=$(head -n1 "$work/port")
export NORVEL_E2E_DATA_URL="https://127.0.0.1:$port/ok/site/v1" NORVEL_E2E_DATA_KEYS="$keys/trusted.json" \
  NORVEL_E2E_DATA_CA="$keys/ca.pem"

# The page's data with one more holiday of the group "iran": 15 Bahman.
data="$work/data"
cp -r "$source_dir/app/web/static/data" "$data"
node -e '
  const fs = require("fs");
  const file = process.argv[1];
  const events = JSON.parse(fs.readFileSync(file, "utf8"));
  Object.assign(events, { channel: "stable", package_version: 2, created_at: "2027-01-20T00:00:00Z" });
  events.events.push({ key: "package-journey-day", rule: { kind: "fixed", calendar: "jalali", month: 11, day: 15 },
    category: "national_holiday", importance: 1, title: { en: "Package Journey Day", fa: "روز بسته" } });
  events.groups.find((group) => group.key === "iran").events.push({ event: "package-journey-day", day_off: true });
  fs.writeFileSync(file, JSON.stringify(events));
' "$data/events.json"

e2e_start > "$log" 2>&1
echo "package journey: the month page opens without the new holiday"
page_wait 90 main 'return visible(byText("[role=dialog] button", "Skip"))' || fail "no first-run dialog"
page_do_true main 'click(byText("[role=dialog] button", "Skip"), "Skip"); await painted();
  click(all("a[href=\"/month\"]")[0], "the month link"); return true' || fail "could not open the month page"
new_day='all("[role=gridcell] button").find((cell) => cell.getAttribute("aria-label").startsWith("Thursday, 15 Bahman"))'
page_wait 30 main "return $new_day !== undefined && /^Bahman\b.* 1405$/.test(document.querySelector('h1')?.textContent.trim())" ||
  fail "the month page did not show Bahman 1405"
page_do_true main "window.__journeyMark = 'unreloaded'; return !$new_day.getAttribute('aria-label').includes('Package Journey Day')" ||
  fail "the new holiday is there before the package"

echo "package journey: the package is published and installed; the open page shows it"
node "$source_dir/tools/package/publish.mjs" --key "$keys/sign.pem" --key-id 2026-a --channel stable --seq 2 \
  --package-version 2 --min-app-version 0.1.0 --created-at 2027-01-20T00:00:00Z --data "$data" \
  --site "$work/root/site" > "$work/publish.out" 2>&1 || fail "publishing failed: $(cat "$work/publish.out")"
state="$XDG_DATA_HOME/com.norvel.app/packages/state.json"
wait_for 60 grep -qs '"seq":2' "$state" || fail "the package was not installed: $(cat "$state" 2>&1)"
page_wait 30 main "const label = $new_day.getAttribute('aria-label');
  return label.includes('Package Journey Day') && label.includes('Holiday')" ||
  fail "the page does not show the new holiday: $(page_do main "return $new_day.getAttribute('aria-label')")"
page_do_true main 'return window.__journeyMark === "unreloaded"
  && all("li").some((row) => row.textContent.includes("Package Journey Day"))' ||
  fail "the page reloaded, or its list lacks the new holiday"

echo "package journey: check_package answers that the channel is current"
answer=$(page_script main 'return await window.__NORVEL__.invoke("check_package", { channel: "stable" })')
[ "$answer" = '{"ok":true,"value":{"status":"current"}}' ] || fail "check_package answered $answer"
e2e_kill
echo "package journey: all checks passed"
