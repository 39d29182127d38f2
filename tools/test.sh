#!/bin/sh
# Builds BusLens in build/ (or $1) and runs every test.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(( $# > 0 ? 1 : 0 ))
tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
if [ "$(id -u)" -ne 0 ]; then
    echo "Not root: the tests that start the driver's service are skipped (run with sudo to include them)."
fi
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
