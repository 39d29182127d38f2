#!/bin/sh
# Installs what is missing, builds BusLens and starts it from the build's bin
# directory, which holds the program and its driver BUSLENS.sys (the driver's
# service is registered from the current directory). Without a display it runs
# headless, saves a picture of its window and prints where the picture is.
#   tools/run.sh [build-dir]       (default: build beside this script's folder)
# Reading configuration space and starting the driver need root: sudo -E tools/run.sh.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build}

"$source_dir/tools/install-deps.sh"
cmake -S "$source_dir" -B "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel --target buslens buslens_driver

cd "$build_dir/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    picture=${BUSLENS_SCREENSHOT:-$build_dir/buslens-window.png}
    QT_QPA_PLATFORM=offscreen BUSLENS_SCREENSHOT=$picture exec ./buslens
fi
exec ./buslens
