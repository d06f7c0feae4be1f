#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a tree of their own and runs each for a time.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 30); the targets are fuzz_level_reader,
# fuzz_level_play and fuzz_script (default all). Each run starts from the
# committed seeds (tests/fuzz/corpus/TARGET) and from what earlier runs found
# (build-fuzz/corpus/TARGET, kept between runs). A crash, a sanitizer report or
# a stall stops the script with its input saved under build-fuzz/crashes/.
# FUZZ_JOBS=N runs N fuzzing processes per target (libFuzzer's -fork).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

SECONDS_EACH="${1:-30}"
[ $# -gt 0 ] && shift
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(fuzz_level_reader fuzz_level_play fuzz_script)
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${JOBS:-$(nproc)}"

CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_FUZZ=ON \
  -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF >/dev/null
echo "building ${TARGETS[*]} in $BUILD_DIR (log: $BUILD_DIR/build.log)"
if ! cmake --build "$BUILD_DIR" -j "$JOBS" --target "${TARGETS[@]}" >"$BUILD_DIR/build.log" 2>&1; then
  tail -n 40 "$BUILD_DIR/build.log"
  exit 1
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$BUILD_DIR/crashes"
for t in "${TARGETS[@]}"; do
  corpus="$BUILD_DIR/corpus/$t"
  mkdir -p "$corpus"
  log="$BUILD_DIR/$t.log"
  extra=()
  if [ -n "${FUZZ_JOBS:-}" ]; then extra+=(-fork="$FUZZ_JOBS" -ignore_crashes=0); fi
  # Each level played touches tens of thousands of counters; libFuzzer's
  # entropic schedule, which weighs every one of them after each run, took
  # half of the time of this target (71 against 42 runs a second).
  if [ "$t" = fuzz_level_play ]; then extra+=(-entropic=0); fi
  echo "== $t for ${SECONDS_EACH}s"
  status=0
  "$BUILD_DIR/tests/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crashes/$t-" "${extra[@]}" \
    "$corpus" "tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|stat::new_units_added|Done [0-9]+ runs" "$log" || true
  if [ $status -ne 0 ]; then
    tail -n 60 "$log"
    echo "$t failed (exit $status); the input is in $BUILD_DIR/crashes/" >&2
    exit 1
  fi
done
