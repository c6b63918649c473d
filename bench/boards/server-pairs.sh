#!/usr/bin/env bash
# Two board servers in alternating pairs on the same benchmark, beside one PostgreSQL
# cluster started for the run (fsync on): each pair runs server A then server B, with the
# load average beside each. Prints one line per run and the median of B / A.
# Usage: bench/boards/server-pairs.sh FILTER PAIRS SERVER_A SERVER_B [BUILD_FOLDER]
#   e.g. bench/boards/server-pairs.sh 'BM_PostgresReads/players:1000000/clients:32/servers:1/' 3 \
#        old/hoverboard-boards build/default/boards/hoverboard-boards
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
filter=$1 pairs=$2 first=$3 second=$4
build=${5:-$here/../../build/default}
export filter pairs first second build
exec "$here/../../tests/boards/with-postgres" --durable bash -c '
ratios=()
for pair in $(seq "$pairs"); do
    a=0
    for side in A B; do
        program=$first
        [ "$side" = B ] && program=$second
        load=$(cut -d" " -f1 /proc/loadavg)
        line=$(HOVERBOARD_BOARDS_PROGRAM=$program "$build/bench/board_load_bench" \
            --benchmark_filter="$filter" 2>/dev/null | grep -E "^BM_" | head -n 1)
        rate=$(echo "$line" | sed -nE "s/.*per_second=([0-9.]+)(k?).*/\1 \2/p" |
            awk "{ printf \"%.0f\", (\$2 == \"k\" ? \$1 * 1000 : \$1) }")
        p50=$(echo "$line" | sed -nE "s/.*p50_ms=([0-9.]+[mu]?).*/\1/p")
        p99=$(echo "$line" | sed -nE "s/.*p99_ms=([0-9.]+[mu]?).*/\1/p")
        failed=$(echo "$line" | sed -nE "s/.*failed=([0-9.]+).*/\1/p")
        echo "pair $pair $side (load $load): $rate/s p50 $p50 ms p99 $p99 ms failed $failed"
        if [ "$side" = A ]; then a=$rate; else
            ratios+=("$(awk -v b="$rate" -v a="$a" "BEGIN { printf \"%.2f\", b / a }")"); fi
    done
done
printf "%s\n" "${ratios[@]}" | sort -n | awk "
    { r[NR] = \$1 } END { printf \"B/A median %.2f, from %.2f to %.2f over %d pairs\n\",
      r[int((NR + 1) / 2)], r[1], r[NR], NR }"
'
