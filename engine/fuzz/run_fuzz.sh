#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for a bounded time over a
# seed corpus of the engine's JSON fixtures. Usage: run_fuzz.sh <build dir> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-20}
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then echo "fuzz: no clang++; skipped"; exit 77; fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$here"/../tests/fixtures/*.json "$here"/seeds/* "$corpus"/
"$build/event_data_fuzz" "$corpus" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -dict="$here/json.dict"
