# Sourced by the comparison scripts: times the shell functions run_NAME for every
# NAME in the array `names`, round by round, and keeps each one's median (seconds)
# in medians[NAME].
# Usage: time_processes RUNS
time_processes() {
    local runs=$1 round name start end
    declare -A samples
    for name in "${names[@]}"; do "run_$name" > /dev/null 2>&1; done  # one warm-up round
    for ((round = 0; round < runs; ++round)); do
        for name in "${names[@]}"; do
            start=$EPOCHREALTIME
            "run_$name" > /dev/null 2>&1
            end=$EPOCHREALTIME
            samples[$name]+="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }') "
        done
    done
    declare -gA medians
    for name in "${names[@]}"; do
        medians[$name]=$(tr ' ' '\n' <<< "${samples[$name]}" | grep . | sort -g |
            awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
        printf '  %-8s %8.2f ms\n' "$name" "$(awk -v m="${medians[$name]}" 'BEGIN { print m * 1000 }')"
    done
}
