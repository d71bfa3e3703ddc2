#!/usr/bin/env bash
# The window framework end to end: real WebKitGTK windows under Xvfb, run
# twice over one data folder so that local storage must survive a restart.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" HOME="$work/home" NO_AT_BRIDGE=1
mkdir -p "$HOME"
for run in 1 2; do
  echo "platform e2e: run $run"
  with_display 90 1280x800 "$build_dir/norvel-platform-e2e" "$run"
done
