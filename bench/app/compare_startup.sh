#!/bin/bash
# Times whole processes side by side, headless: the program from its start to its
# first shown window (6 functions, and 10,000 from a fixture tree) against a bare
# Qt dialog of the same 119 widgets, on the 10,000-function tree against
# `lspci -xxx`, and, when a baseline build is given, on both trees against that
# build's program (e.g. the build before a change); then the first comparison again
# at scale factor 2, where the dialog's text is drawn in the outline face. Prints
# medians, peak memory and the ratios.
#   bench/app/compare_startup.sh [build-dir] [runs] [baseline-build-dir]
# Run as root: root starts the broker without a prompt. With BENCH_USER=NAME the
# programs run as that user instead, who gets the privilege through pkexec: the
# caller puts polkit in place first (the build's action in
# /usr/share/polkit-1/actions and a rule that grants it to NAME without a password,
# as tests/app/user_run_test.cpp does), and every start then pays for pkexec.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source_dir/build}
runs=${2:-15}
baseline=${3:-}

cmake --build "$build" --parallel --target buslens buslens_driver buslens_broker bench_bare_dialog \
    sysfs_tree_gen >/dev/null
bin=$(cd "$build/bin" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/sysfs_tree_gen" "$work/tree6" 6
"$bin/sysfs_tree_gen" "$work/tree10000" 10000

export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 BUSLENS_EXIT_ON_SHOW=1 BUSLENS_STATE_DIR=$work/state
# A user's runs: the tree and the database are root's, and the user may enter them.
as_user=
if [ -n "${BENCH_USER:-}" ]; then
    chmod 755 "$work"
    mkdir -m 755 "$work/state"
    as_user="setpriv --reuid=$BENCH_USER --regid=$(id -g "$BENCH_USER") --init-groups"
fi

# Runs the commands named by the arguments in turn, `runs` rounds, and records each
# one's median and shortest time (us) and median peak RSS (KiB) in time[name],
# fastest[name] and rss[name].
declare -A time fastest rss
median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
compare() {
    local name round
    declare -A times mems
    for ((round = 0; round < runs; round++)); do
        for name in "$@"; do
            read -r t m < <(measure "${command[$name]}")
            times[$name]+="$t "
            mems[$name]+="$m "
        done
    done
    for name in "$@"; do
        time[$name]=$(median "${times[$name]}")
        fastest[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | sed '/^$/d' | sort -n | head -1)
        rss[$name]=$(median "${mems[$name]}")
    done
}

cd "$bin"
declare -A label=(
    [bare]="bare Qt dialog, 119 widgets"
    [program6]="buslens, 6 functions"
    [program10000]="buslens, 10,000 functions"
    [lspci10000]="lspci -xxx, 10,000 functions"
    [baseline6]="baseline buslens, 6 functions"
    [baseline10000]="baseline buslens, 10,000 functions"
)
declare -A command=(
    [bare]="$as_user env $bin/bench_bare_dialog"
    [program6]="$as_user env BUSLENS_SYSFS_PATH=$work/tree6 ./buslens"
    [program10000]="$as_user env BUSLENS_SYSFS_PATH=$work/tree10000 ./buslens"
    [lspci10000]="env lspci -A linux-sysfs -O sysfs.path=$work/tree10000 -xxx"
)
names=(bare program6 program10000 lspci10000)
if [ -n "$baseline" ]; then
    # Run from its own bin directory, with a service database of its own.
    base_bin=$(cd "$baseline/bin" && pwd)
    for functions in 6 10000; do
        command[baseline$functions]="$as_user env -C $base_bin BUSLENS_STATE_DIR=$work/baseline-state \
BUSLENS_SYSFS_PATH=$work/tree$functions ./buslens"
    done
    names+=(baseline6 baseline10000)
fi
# One run of a command line: "<wall microseconds> <peak RSS KiB>".
measure() {
    local start end
    start=$(date +%s%N)
    # shellcheck disable=SC2086 # the command line is split into words on purpose
    /usr/bin/time -f %M -o "$work/rss" $1 >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(cat "$work/rss")"
}
compare "${names[@]}"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-34s %10s %10s %10s\n' "" "median ms" "fastest ms" "peak MiB"
for name in "${names[@]}"; do
    printf '%-34s %10.1f %10.1f %10.1f\n' "${label[$name]}" "$(awk -v t="${time[$name]}" 'BEGIN {print t / 1000}')" \
        "$(awk -v t="${fastest[$name]}" 'BEGIN {print t / 1000}')" "$(awk -v m="${rss[$name]}" 'BEGIN {print m / 1024}')"
done
echo
echo "program (6 functions) / bare dialog:      $(ratio "${time[program6]}" "${time[bare]}") x median," \
     "$(ratio "${fastest[program6]}" "${fastest[bare]}") x fastest   (target <= 1.2)"
echo "peak memory above the bare dialog:         $(awk -v a="${rss[program6]}" -v b="${rss[bare]}" 'BEGIN {printf "%.1f", (a - b) / 1024}') MiB (target <= 5)"
echo "program (10,000 functions) / lspci -xxx:   $(ratio "${time[program10000]}" "${time[lspci10000]}") x   (target <= 0.1)"
if [ -n "$baseline" ]; then
    echo "program / baseline (6 functions):         $(ratio "${time[program6]}" "${time[baseline6]}") x median," \
         "$(ratio "${fastest[program6]}" "${fastest[baseline6]}") x fastest"
    echo "program / baseline (10,000 functions):    $(ratio "${time[program10000]}" "${time[baseline10000]}") x median," \
         "$(ratio "${fastest[program10000]}" "${fastest[baseline10000]}") x fastest   (target <= 1.1)"
fi

# At scale factor 2.
export QT_SCALE_FACTOR=2
compare bare program6
echo "at scale factor 2, program (6 functions) / bare dialog: $(ratio "${time[program6]}" "${time[bare]}") x median," \
     "$(ratio "${fastest[program6]}" "${fastest[bare]}") x fastest   (target <= 1.2)"
