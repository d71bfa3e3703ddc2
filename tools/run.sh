#!/usr/bin/env bash
# Starts the program from a release build. Without a display it starts Xvfb
# and says so, so `make run` works on a headless machine too.
set -euo pipefail
build_dir=${1:-build/release}

program="$build_dir/app/shell/norvel"
if [ ! -x "$program" ]; then
  # Until the shell is built, `make run` shows the engine's demo instead.
  echo "run: the shell is not built yet; running the engine demo (kavra-demo) instead"
  exec "$build_dir/engine/kavra-demo"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=:97
  echo "run: no display found; starting Xvfb on $display (the window is not visible on a screen)"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
shift || true
"$program" "$@"
