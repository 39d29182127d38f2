#!/usr/bin/env bash
# Times whole processes side by side, in one run, on one generated sysfs tree of
# many functions (100,000 unless told), headless:
#   program  buslens from its start to its first shown window
#   acquire  the acquisition alone: the driver's start and the snapshot (snapshot_acquire)
# and prints the median of each, peak memory and the ratio.
# Usage: compare_large_startup.sh [BUILD_DIR] [FUNCTIONS] [RUNS]   (needs root, as the driver does)
set -euo pipefail

build_dir=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
functions=${2:-100000}
runs=${3:-9}
cmake --build "$build_dir" --parallel --target buslens buslens_driver snapshot_acquire sysfs_tree_gen > /dev/null
bin=$build_dir/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/sysfs_tree_gen" "$work/tree" "$functions"
export BUSLENS_SYSFS_PATH=$work/tree BUSLENS_STATE_DIR=$work/state QT_QPA_PLATFORM=offscreen BUSLENS_EXIT_ON_SHOW=1

run_program() { ./buslens; }
run_acquire() { ./snapshot_acquire; }
names=(program acquire)
cd "$bin"

# Each must work before it is timed; then one warm-up round.
run_acquire | grep -q "^$functions functions" || { echo "the acquisition did not see $functions functions" >&2; exit 1; }
for name in "${names[@]}"; do "run_$name" > /dev/null 2>&1; done

declare -A samples memory
for ((round = 0; round < runs; ++round)); do
    for name in "${names[@]}"; do
        start=$EPOCHREALTIME
        /usr/bin/time -f %M -o "$work/rss" bash -c "$(declare -f "run_$name"); run_$name" > /dev/null 2>&1
        end=$EPOCHREALTIME
        samples[$name]+="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }') "
        memory[$name]+="$(cat "$work/rss") "
    done
done

median() { tr ' ' '\n' <<< "$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A medians
echo "$functions functions, median of $runs runs each"
for name in "${names[@]}"; do
    medians[$name]=$(median "${samples[$name]}")
    printf '  %-8s %8.1f ms %8.1f MiB peak\n' "$name" "$(awk -v m="${medians[$name]}" 'BEGIN { print m * 1000 }')" \
        "$(awk -v k="$(median "${memory[$name]}")" 'BEGIN { print k / 1024 }')"
done
awk -v p="${medians[program]}" -v a="${medians[acquire]}" \
    'BEGIN { printf "  start to first window / acquisition = %.2f (target <= 1.2)\n", p / a }'
