#!/bin/sh
# Starts BusLens from the directory that holds the program and its driver
# BUSLENS.sys: the driver's service is registered from the current directory.
here=$(dirname "$(readlink -f "$0")")
cd "$here/../lib/buslens" || exit 1
exec ./buslens "$@"
