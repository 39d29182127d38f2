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

# Each must work before it is timed; then one warm-up round.
run_acquire | grep -q "^$functions functions" || { echo "the acquisition did not see $functions functions" >&2; exit 1; }
for name in "${names[@]}"; do "run_$name" > /dev/null; done

declare -A samples
for ((round = 0; round < runs; ++round)); do
    for name in "${names[@]}"; do
        start=$EPOCHREALTIME
        "run_$name" > /dev/null
        end=$EPOCHREALTIME
        samples[$name]+="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }') "
    done
done

median() { tr ' ' '\n' <<< "$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A medians
echo "$functions functions, median of $runs runs each"
for name in "${names[@]}"; do
    medians[$name]=$(median "${samples[$name]}")
    printf '  %-8s %8.2f ms\n' "$name" "$(awk -v m="${medians[$name]}" 'BEGIN { print m * 1000 }')"
done
awk -v a="${medians[acquire]}" -v p="${medians[plain]}" -v l="${medians[lspci]}" -v g="${medians[program]}" 'BEGIN {
    printf "  acquire / plain read = %.2f (target <= 1.3)\n", a / p
    printf "  acquire / lspci      = %.2f (target <= 0.2)\n", a / l
    printf "  program / acquire    = %.2f (target <= 1.2 at 100,000 functions)\n", g / a
}'
