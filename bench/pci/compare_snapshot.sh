#!/usr/bin/env bash
# Times whole processes side by side, in one run, on one generated sysfs tree:
#   acquire  the viewer's acquisition through the platform layer and BUSLENS.sys
#   lspci    lspci -A linux-sysfs -O sysfs.path=TREE -xxx
#   plain    a plain read of every config file (plain_config_read)
#   program  buslens from its start to its first shown window, headless
# and prints the median of each and the ratios.
# Usage: compare_snapshot.sh [BUILD_DIR] [FUNCTIONS] [RUNS]   (needs root, as the driver does)
set -euo pipefail

build_dir=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
functions=${2:-10000}
runs=${3:-15}
bin=$build_dir/bin
for program in buslens BUSLENS.sys snapshot_acquire plain_config_read sysfs_tree_gen; do
    [[ -e $bin/$program ]] || { echo "missing $bin/$program: build the bench/pci targets first" >&2; exit 1; }
done
command -v lspci > /dev/null || { echo "lspci is not installed (Debian package pciutils)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/sysfs_tree_gen" "$work/tree" "$functions"
export BUSLENS_SYSFS_PATH=$work/tree BUSLENS_STATE_DIR=$work/state

run_acquire() { (cd "$bin" && ./snapshot_acquire); }
run_lspci() { lspci -A linux-sysfs -O sysfs.path="$work/tree" -xxx; }
run_plain() { "$bin/plain_config_read" "$work/tree"; }
run_program() { (cd "$bin" && QT_QPA_PLATFORM=offscreen BUSLENS_EXIT_ON_SHOW=1 ./buslens 2>&1); }
names=(acquire lspci plain program)

# Each must work before it is timed.
run_acquire | grep -q "^$functions functions" || { echo "the acquisition did not see $functions functions" >&2; exit 1; }

source "$(dirname "$0")/time_processes.sh"
echo "$functions functions, median of $runs runs each"
time_processes "$runs"
awk -v a="${medians[acquire]}" -v p="${medians[plain]}" -v l="${medians[lspci]}" -v g="${medians[program]}" 'BEGIN {
    printf "  acquire / plain read = %.2f (target <= 1.3)\n", a / p
    printf "  acquire / lspci      = %.2f (target <= 0.2)\n", a / l
    printf "  program / acquire    = %.2f (target <= 1.2 at 100,000 functions)\n", g / a
}'
