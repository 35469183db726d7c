#!/usr/bin/env bash
# Installs what is missing, builds the debug test build (address and
# undefined-behaviour sanitizers) and runs every test with ctest; then the
# same for the Windows build of the core under Wine (tools/windows-test.sh;
# CHARTLOG_SKIP_WINDOWS=1 leaves it out). Arguments go to both ctest runs.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
build=${CHARTLOG_TEST_BUILD:-build-test}
# Warnings fail the build: the project builds without any.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHARTLOG_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
if [ "${CHARTLOG_SKIP_WINDOWS:-}" != 1 ]; then
  ./tools/windows-test.sh "$@"
fi
