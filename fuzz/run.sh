#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz, or $CHARTLOG_FUZZ_BUILD)
# and runs each of them for DURATION seconds, $CHARTLOG_FUZZ_JOBS of them at
# a time (default 1). New inputs go to the build folder's corpus, never to
# fuzz/corpus; an input that breaks a target is saved under fuzz/findings/.
# Each run's output is in the build folder's fuzz-logs/; a line per target
# sums it up (runs, coverage, corpus).
#   fuzz/run.sh [DURATION [TARGET...]]
#   (default 60 seconds; history project view paint merge)
set -euo pipefail
cd "$(dirname "$0")/.."
duration=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(history project view paint merge)
build=${CHARTLOG_FUZZ_BUILD:-build-fuzz}
jobs=${CHARTLOG_FUZZ_JOBS:-1}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHARTLOG_BUILD_FUZZ=ON -DCHARTLOG_BUILD_TESTS=OFF -DCHARTLOG_WITH_QT=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p fuzz/findings "$build/fuzz-logs"
# Undefined behaviour already reported (see fuzz/findings/README.md) does not
# stop the runs; everything else does.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"

run() {
  local target=$1 corpus="$build/fuzz-corpus/$1" log="$build/fuzz-logs/$1.log"
  mkdir -p "$corpus"
  local rc=0
  "$build/fuzz_$target" -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="fuzz/$target.dict" -artifact_prefix="fuzz/findings/$target-" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  echo "$rc" >"$build/fuzz-logs/$target.rc"
}

summary() {
  local target=$1 log="$build/fuzz-logs/$1.log"
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -n 1)
  if [ "$(cat "$build/fuzz-logs/$target.rc")" = 0 ]; then
    echo "fuzz_$target: ${runs:-?} runs, ${cov:-no coverage line}"
  else
    tail -n 40 "$log" >&2
    echo "fuzz_$target: FAILED after ${runs:-?} runs (finding under fuzz/findings/, log $log)" >&2
    return 1
  fi
}

echo "== ${targets[*]} for ${duration}s each, $jobs at a time"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run "$target" &
  running=$((running + 1))
done
wait
status=0
for target in "${targets[@]}"; do
  summary "$target" || status=1
done
exit $status
