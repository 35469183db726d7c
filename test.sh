#!/usr/bin/env bash
# Installs what is missing, builds the debug test build (address and
# undefined-behaviour sanitizers, with the benchmarks built too so they keep
# compiling; they are run from a Release build, see bench/README.md) and
# runs every test with ctest, then each
# fuzz target for a short while (CHARTLOG_FUZZ_SECONDS, 45; 0 leaves it
# out); then the tests of the Windows build of the core under Wine
# (tools/windows-test.sh; CHARTLOG_SKIP_WINDOWS=1 leaves it out). Arguments
# go to both ctest runs.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
build=${CHARTLOG_TEST_BUILD:-build-test}
# Warnings fail the build: the project builds without any.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHARTLOG_SANITIZE=ON \
  -DCHARTLOG_BUILD_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
# A short live run of every fuzz target, two at a time, built with clang
# (which libFuzzer needs) where it is installed: a change that breaks a
# reader or the merge, or the fuzz build itself, fails here. New inputs stay
# in the fuzz build folder.
fuzz_seconds=${CHARTLOG_FUZZ_SECONDS:-45}
if [ "$fuzz_seconds" != 0 ] && command -v clang++ >/dev/null; then
  CHARTLOG_FUZZ_BUILD="$build-fuzz" CHARTLOG_FUZZ_JOBS=2 fuzz/run.sh "$fuzz_seconds"
fi
if [ "${CHARTLOG_SKIP_WINDOWS:-}" != 1 ]; then
  ./tools/windows-test.sh "$@"
fi
