#!/usr/bin/env bash
# Builds the reader fuzz targets with clang (in build-fuzz, or
# $CHARTLOG_FUZZ_BUILD) and runs each of them for DURATION seconds, one after
# the other. New inputs go to the build folder's corpus; an input that breaks
# a reader is saved under fuzz/findings/.
#   fuzz/run.sh [DURATION [TARGET...]]   (default 60 seconds; history project view paint)
set -euo pipefail
cd "$(dirname "$0")/.."
duration=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(history project view paint)
build=${CHARTLOG_FUZZ_BUILD:-build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHARTLOG_BUILD_FUZZ=ON -DCHARTLOG_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target fuzz_history fuzz_project fuzz_view fuzz_paint
mkdir -p fuzz/findings
# Undefined behaviour already reported (see fuzz/findings/README.md) does not
# stop the runs; everything else does.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
status=0
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${duration}s"
  if ! "$build/fuzz_$target" -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -dict="fuzz/$target.dict" \
      -artifact_prefix="fuzz/findings/$target-" "$corpus" "fuzz/corpus/$target"; then
    echo "fuzz_$target: finding saved under fuzz/findings/" >&2
    status=1
  fi
done
exit $status
