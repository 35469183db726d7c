#!/usr/bin/env bash
# Installs what is missing, builds the debug test build (address and
# undefined-behaviour sanitizers) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
build=${CHARTLOG_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHARTLOG_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
