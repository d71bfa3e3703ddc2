#!/usr/bin/env bash
# The program's figures in its real host (WebKitGTK under Xvfb), for
# `make bench`, each beside the same figure of a bare WebKitGTK window with
# one line of HTML (norvel-webkit-floor, built with the project), measured
# in the same run, round after round, so that the machine's load moves
# both alike: read the ratios. The same window also paints a date from the
# engine module (--with-engine: the floor under the first painted page) and
# loads the engine module and the event data before its first frame
# (--with-data): the floor under the page with its data, under the month
# page and under the idle memory. At the end of each round (with idle
# memory) the window also shows the program's idle page saved as HTML
# without its scripts, loading the engine and the event data as before
# (--with-view): the floor under the idle memory that the same view needs
# without the page's own script.
#
#   bash app/shell/bench/program.sh BUILD_DIR [ROUNDS]
#
# BENCH_START_ONLY=1 measures the cold start alone (no month step, idle
# memory or pop-over), for quicker runs while working on start-up;
# BENCH_NO_POPOVER=1 leaves out the pop-over alone (a minute of each round),
# for runs while working on memory.
#
# Cold start: from the exec to the first painted frame of the page (the
# page's "nv-painted" mark; the bare window's first frame likewise), to the
# page with its event data in ("nv-ready"), and from there to the first
# frame painted with the month grid after a click on its entry. Month step: a step to the
# next month started at the beginning of a frame, up to the end of that
# frame's paint (the median of 24). The start of the page's navigation (its
# time origin) splits the cold start into what the shell does before the
# page loads and the page's own path; the bare window with the engine gives
# its own beside it. Idle memory: PSS and anonymous memory of
# each process (norvel or the bare window, its web and network processes)
# after 10 s idle. Pop-over: from a real click on the tray icon (trayer as
# the tray host) to the pop-over's painted page, the first open and the
# second one (closed by a click on the icon in between), and one more after
# it has been hidden for over a minute, with the idle memory just before.
set -euo pipefail
build_dir=$1
rounds=${2:-5}
source "$(dirname "$0")/../tests/e2e/harness.bash"
source "$(dirname "$0")/page_month_step.bash"
e2e_in_own_display 1800 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
floor="$build_dir/norvel-webkit-floor"
# The bare window's web processes run as the program's do: without
# JavaScriptCore's two upper compiler tiers (the program sets these for its
# own web processes at start).
export JSC_useOMGJIT=false JSC_useDFGJIT=false
web_dir=$(cd "$(dirname "$0")/../../web" && pwd)
e2e_page_session "program bench"
start_tray_host

now_ms() { date +%s%3N; }
# "kind PSS ANON" in kB for a process and each one it started, one a line;
# kind is ui, web or network.
process_memory() {
  local p comm kind
  for p in $1 $(descendants "$1"); do
    comm=$(cat "/proc/$p/comm" 2>/dev/null) || continue
    case "$comm" in WebKitWebProces*) kind=web ;; WebKitNetworkPr*) kind=network ;; *) kind=ui ;; esac
    awk -v kind="$kind" '/^Pss:/ {pss=$2} /^Anonymous:/ {anon=$2} END {print kind, pss + 0, anon + 0}' \
      "/proc/$p/smaps_rollup" 2>/dev/null || true
  done
}
# memory_figures PID: "total_pss ui_pss web_pss network_pss total_anon ui_anon web_anon network_anon" in MB.
memory_figures() {
  process_memory "$1" | awk '{pss[$1] += $2; anon[$1] += $3; tp += $2; ta += $3}
    END {printf "%d %d %d %d %d %d %d %d\n", tp/1024, pss["ui"]/1024, pss["web"]/1024, pss["network"]/1024,
      ta/1024, anon["ui"]/1024, anon["web"]/1024, anon["network"]/1024}'
}
median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
value_of() { sed -nE 's/^\{"ok":true,"value":([0-9.]+)\}$/\1/p'; }
# painted_after WINDOW T: the time (ms since the epoch) of the window's first
# "nv-painted" mark after T, waiting up to 60 s for it.
painted_after() {
  local answer
  for _ in $(seq 600); do
    answer=$(page_do "$1" "const t = performance.getEntriesByName(\"nv-painted\")
      .map((m) => performance.timeOrigin + m.startTime).find((at) => at > $2);
      return t === undefined ? false : Math.round(t)" 2>/dev/null | value_of || true)
    [ -n "$answer" ] && { echo "$answer"; return 0; }
    sleep 0.1
  done
  return 1
}
popover_shown() { norvel_windows | awk '$3 == 320 && $4 == 500' | grep -q .; }
popover_hidden() { ! popover_shown; }

declare -A figures
keep() { figures[$1]+="$2 "; }  # keep NAME VALUE: one round's value
column() { if [ -n "${figures[$1]:-}" ]; then printf '%s\n' ${figures[$1]} | median; else echo -; fi; }

# run_floor WHAT IDLE [ARGS...]: starts the bare window with ARGS and sets
# `painted` to the ms from its start to its first painted frame; with IDLE
# "idle" it also sets the memory figures (tp up wp np ta ua wa na, as
# memory_figures gives them) after 10 s idle (none with BENCH_START_ONLY).
run_floor() {
  local what=$1 idle=$2 started
  shift 2
  started=$(now_ms)
  "${floor_env[@]}" "$floor" "$@" > "$work/floor.out" 2>/dev/null & pid=$!
  wait_for 60 grep -q '^painted ' "$work/floor.out" || fail "$what never painted"
  painted=$(( $(sed -nE 's/^painted ([0-9]+)$/\1/p' "$work/floor.out") - started ))
  navigated=$(sed -nE 's/^navigated ([0-9]+)$/\1/p' "$work/floor.out")
  [ -z "$navigated" ] || navigated=$((navigated - started))
  if [ "$idle" = idle ]; then
    [ -n "${BENCH_START_ONLY:-}" ] || sleep 10
    read -r tp up wp np ta ua wa na <<<"$(memory_figures "$pid")"
  fi
  e2e_kill
}

# save_view: the main window's page as it shows now, saved as HTML without
# its scripts (and its security policy, which would refuse the floor's own).
save_view() {
  page_do main 'const copy = document.documentElement.cloneNode(true);
    copy.querySelectorAll("script, link[rel=modulepreload], link[as=script], meta[http-equiv]").forEach((node) => node.remove());
    return "<!doctype html>" + copy.outerHTML' \
    | node -e 'let s = ""; process.stdin.on("data", (d) => (s += d)).on("end", () => process.stdout.write(JSON.parse(s).value))' \
    > "$work/view.html"
}
# view_floor: the bare window showing that saved view, with the engine and the
# event data loaded as --with-data does; its idle memory is the floor under
# the program's idle page without the page's own script.
view_floor() {
  run_floor "the bare window with the saved view" idle --with-view "$web_dir" "$work/view.html"
  keep view_pss "$tp"; keep view_web_pss "$wp"; keep view_anon "$ta"; keep view_web_anon "$wa"
  echo "round $round, bare window with the saved view, engine and event data: idle PSS $tp MB (web $wp), anonymous $ta MB (web $wa)"
}

# What the program sets for itself when the user has not (see
# app/shell/src/platform/software_drawing.hpp and web_process_lean.hpp).
floor_env=()  # run_floor's command prefix
program_settings=(env WEBKIT_DISABLE_COMPOSITING_MODE=1 WEBKIT_DISABLE_DMABUF_RENDERER=1
  WEBKIT_WEB_RENDER_DEVICE_FILE=/dev/dri/none GDK_GL=disable GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072)

for round in $(seq "$rounds"); do
  # The bare window.
  run_floor "the bare window" idle
  keep floor_paint "$painted"
  keep floor_pss "$tp"; keep floor_ui_pss "$up"; keep floor_web_pss "$wp"; keep floor_net_pss "$np"
  keep floor_anon "$ta"; keep floor_ui_anon "$ua"; keep floor_web_anon "$wa"; keep floor_net_anon "$na"
  echo "round $round, bare window: painted $painted ms, idle PSS $tp MB (ui $up, web $wp, network $np), anonymous $ta MB (ui $ua, web $wa, network $na)"
  # The same window under the settings that the program gives itself (no GL
  # in its own process, none for compositing, the web process's allocator
  # threshold): how far the program is from the floor of a like-for-like
  # WebKitGTK window.
  floor_env=("${program_settings[@]}")
  run_floor "the bare window under the program's settings" idle
  floor_env=()
  keep like_paint "$painted"; keep like_pss "$tp"; keep like_anon "$ta"
  [ -n "${BENCH_START_ONLY:-}" ] || echo "round $round, bare window under the program's settings: painted $painted ms, idle PSS $tp MB (ui $up, web $wp, network $np), anonymous $ta MB"
  # The same window painting a date from the engine module: the floor under
  # the program's first painted page.
  run_floor "the bare window with the engine" - --with-engine "$web_dir"
  engine_painted=$painted
  keep floor_engine "$engine_painted"
  keep floor_engine_nav "$navigated"
  # Loading the event data too: the floor under the program's page with its
  # data and under its month page, and its idle memory the floor under the
  # program's.
  run_floor "the bare window with the event data" idle --with-data "$web_dir"
  keep floor_data "$painted"
  keep data_pss "$tp"; keep data_web_pss "$wp"; keep data_anon "$ta"; keep data_web_anon "$wa"
  echo "round $round, bare window with the engine: painted $engine_painted ms; with the event data too: painted $painted ms, idle PSS $tp MB (web $wp), anonymous $ta MB (web $wa)"

  # The program: a fresh profile, a first start that writes the settings of
  # an onboarded user, then a cold start.
  rm -rf "$XDG_DATA_HOME" "$NORVEL_E2E_SCRIPTS"/*
  e2e_start >/dev/null 2>&1
  page_wait 90 main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "no page"
  page_do main 'localStorage.setItem("nv-settings", JSON.stringify({ onboarded: true })); return true' >/dev/null
  e2e_kill
  sleep 0.5  # the web processes end with their parent
  started=$(now_ms)
  e2e_start >/dev/null 2>&1
  painted=$(painted_after main 0) || fail "no painted page on the cold start"
  page_wait 60 main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "no page on the cold start"
  # The start of the page's navigation: what the shell does before its page loads.
  navigated=$(page_do main 'return Math.round(performance.timeOrigin)' | value_of)
  keep nav $((navigated - started))
  # The page with its event data in (a build without that mark has it at hydration).
  ready=$(page_do main 'const mark = performance.getEntriesByName("nv-ready")[0] ?? performance.getEntriesByName("nv-hydrated")[0];
    return Math.round(performance.timeOrigin + mark.startTime)' | value_of)
  month=$(page_do main 'const start = performance.now();
    all("a[href=\"/month\"]")[0].click();
    while (!location.pathname.startsWith("/month") || !document.querySelector("[role=grid] [aria-current=date]")) await new Promise((r) => setTimeout(r, 1));
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    return Math.round(performance.now() - start)' | value_of)
  keep paint $((painted - started)); keep ready $((ready - started)); keep month $((ready - started + month))
  if [ -n "${BENCH_START_ONLY:-}" ]; then
    echo "round $round, norvel: painted $((painted - started)) ms, with its data $((ready - started)) ms, month page $((ready - started + month)) ms"
    e2e_kill
    continue
  fi
  step=$(page_month_step main)
  sleep 10
  read -r tp up wp np ta ua wa na <<<"$(memory_figures "$pid")"
  keep step "$step"
  keep pss "$tp"; keep ui_pss "$up"; keep web_pss "$wp"; keep net_pss "$np"
  keep anon "$ta"; keep ui_anon "$ua"; keep web_anon "$wa"; keep net_anon "$na"
  idle_pss=$tp idle_anon=$ta
  save_view
  echo "round $round, norvel: painted $((painted - started)) ms, with its data $((ready - started)) ms, month page $((ready - started + month)) ms, month step $step ms, idle PSS $tp MB (ui $up, web $wp, network $np), anonymous $ta MB (ui $ua, web $wa, network $na)"
  if [ -n "${BENCH_NO_POPOVER:-}" ]; then
    e2e_kill
    view_floor
    continue
  fi

  # The pop-over, opened by real clicks on the tray icon.
  wait_for 20 tray_icon_embedded || fail "the tray icon is not in the tray host"
  clicked=$(now_ms)
  click_tray_icon 1
  opened=$(painted_after tray "$clicked") || fail "the pop-over never painted"
  first=$((opened - clicked))
  sleep 1
  click_tray_icon 1  # closes it
  wait_for 20 popover_hidden || fail "a click on the icon did not close the pop-over"
  sleep 1
  clicked=$(now_ms)
  click_tray_icon 1
  opened=$(painted_after tray "$clicked") || fail "the pop-over did not paint when opened again"
  second=$((opened - clicked))
  sleep 0.5
  click_tray_icon 1
  wait_for 20 popover_hidden || fail "a click on the icon did not close the pop-over"
  # Past the minute after which a hidden pop-over may be let go.
  sleep 65
  read -r tp up wp np ta ua wa na <<<"$(memory_figures "$pid")"
  clicked=$(now_ms)
  click_tray_icon 1
  opened=$(painted_after tray "$clicked") || fail "the pop-over did not paint when opened a minute later"
  later=$((opened - clicked))
  keep pop_first "$first"; keep pop_second "$second"; keep pop_later "$later"; keep pop_pss "$tp"; keep pop_anon "$ta"
  keep pop_extra_pss $((tp - idle_pss)); keep pop_extra_anon $((ta - idle_anon))
  echo "round $round, pop-over: first open $first ms, second $second ms, after a minute hidden $later ms; idle PSS before that $tp MB (ui $up, web $wp, network $np), anonymous $ta MB (ui $ua, web $wa, network $na)"
  e2e_kill
  view_floor
done

# row LABEL NORVEL_KEY FLOOR_KEY UNIT [TARGET]: the two medians and their ratio.
row() {
  local ours floor ratio
  ours=$(column "$2")
  floor=$( [ -n "$3" ] && column "$3" || echo -)
  ratio=-
  if [ "$floor" != - ] && [ "$ours" != - ]; then ratio=$(awk -v a="$ours" -v b="$floor" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / b}'); fi
  printf '  %-44s %9s %-3s %9s %-3s %7s  %s\n' "$1" "$ours" "$4" "$floor" "$4" "$ratio" "${5:-}"
}
echo "program bench: medians of $rounds rounds (norvel, bare WebKitGTK window, ratio)"
row "launch to the first painted page" paint floor_paint ms "target 1.5x"
row "  bare window under the program's settings" like_paint floor_paint ms
row "  bare window painting a date from the engine" floor_engine floor_paint ms
row "  launch to the start of the page's navigation" nav floor_engine_nav ms
row "launch to the page with its event data" ready floor_paint ms
row "  bare window with the engine and event data" floor_data floor_paint ms
row "launch to the painted month page" month floor_paint ms "target 1.7x"
row "month step in WebKitGTK" step "" ms "target 16 ms"
row "idle PSS, all processes" pss floor_pss MB "target bare + 40 MB"
row "  bare window under the program's settings" like_pss floor_pss MB
row "  the program's own process" ui_pss floor_ui_pss MB
row "  web process" web_pss floor_web_pss MB
row "  network process" net_pss floor_net_pss MB
row "  bare window with the engine and event data" data_pss floor_pss MB
row "    its web process" data_web_pss floor_web_pss MB
row "  bare window with the saved view, engine, data" view_pss floor_pss MB
row "    its web process" view_web_pss floor_web_pss MB
row "idle anonymous memory, all processes" anon floor_anon MB
row "  bare window under the program's settings" like_anon floor_anon MB
row "  the program's own process" ui_anon floor_ui_anon MB
row "  web process" web_anon floor_web_anon MB
row "  network process" net_anon floor_net_anon MB
row "  bare window with the engine and event data" data_anon floor_anon MB
row "    its web process" data_web_anon floor_web_anon MB
row "  bare window with the saved view, engine, data" view_anon floor_anon MB
row "    its web process" view_web_anon floor_web_anon MB
row "pop-over, first open" pop_first "" ms
row "pop-over, second open" pop_second "" ms "target 150 ms"
row "pop-over, open after a minute hidden" pop_later "" ms "target 150 ms"
row "idle PSS, pop-over hidden a minute" pop_pss "" MB "target idle PSS + 15 MB"
row "idle anonymous memory, pop-over hidden" pop_anon "" MB
# The same round's difference: PSS shares each library page among every
# process that maps it, so other WebKit programs on the machine move it
# between the two readings; anonymous memory is the process's own.
row "pop-over kept: extra idle PSS" pop_extra_pss "" MB "target 15 MB"
row "pop-over kept: extra anonymous memory" pop_extra_anon "" MB
