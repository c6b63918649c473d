#!/usr/bin/env bash
# Posts on an empty board against posts on a board of PLAYERS (1,000,000 by default), in
# alternating pairs, 32 clients (PostgreSQL: 4 servers on one cluster started for the run,
# fsync on; SQLite: one server), with the load average beside each pair. Prints each pair
# and the median of large / empty: 1 / 1.2 = 0.83 or more is "within 1.2x".
# Usage: bench/boards/board-size-pairs.sh sqlite|postgres [PAIRS] [PLAYERS] [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kind=$1
pairs=${2:-5}
players=${3:-1000000}
build=${4:-$here/../../build/default}
export kind pairs players build
exec "$here/../../tests/boards/with-postgres" --durable bash -c '
case $kind in
    sqlite) name=BM_SqlitePosts; tail=clients:32/ ;;
    postgres) name=BM_PostgresPosts; tail=clients:32/servers:4/ ;;
esac
rate() {
    "$build/bench/board_load_bench" --benchmark_filter="$name/players:$1/$tail" 2>/dev/null |
        sed -nE "s/.*p99_ms=([0-9.]+).*per_second=([0-9.]+)(k?).*/\2 \3 \1/p" |
        awk "{ printf \"%.0f/s p99 %.1f ms\", (\$2 == \"k\" ? \$1 * 1000 : \$1), \$3 }"
}
ratios=()
for pair in $(seq "$pairs"); do
    load=$(cut -d" " -f1 /proc/loadavg)
    empty=$(rate 0)
    large=$(rate "$players")
    ratio=$(awk -v a="${empty%%/*}" -v b="${large%%/*}" "BEGIN { printf \"%.2f\", b / a }")
    ratios+=("$ratio")
    echo "$kind pair $pair (load $load): empty $empty, $players players $large, ratio $ratio"
done
printf "%s\n" "${ratios[@]}" | sort -n | awk -v kind="$kind" "
    { r[NR] = \$1 } END { printf \"%s: large/empty median %.2f, from %.2f to %.2f over %d pairs\n\",
      kind, r[int((NR + 1) / 2)], r[1], r[NR], NR }"
'
