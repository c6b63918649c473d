#!/usr/bin/env bash
# The server's posts against the database alone doing the same writes (board_database_alone),
# in alternating pairs, on SQLite and on a PostgreSQL started for the run (fsync on).
# Prints each pair, then the median ratio and its spread, with the load beside each pair.
# Usage: bench/boards/versus-database.sh [BUILD_FOLDER] [PAIRS] [PLAYERS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
pairs=${2:-5}
players=${3:-0}
export build pairs players
exec "$here/../../tests/boards/with-postgres" --durable bash -c '
for kind in sqlite postgres; do
    case $kind in
        sqlite) filter="BM_SqlitePosts/players:$players/clients:32/" ;;
        postgres) filter="BM_PostgresPosts/players:$players/clients:32/servers:4/" ;;
    esac
    ratios=()
    for pair in $(seq "$pairs"); do
        load=$(cut -d" " -f1 /proc/loadavg)
        alone=$("$build/bench/board_database_alone" "$kind" "$players" | sed -E "s/.*: ([0-9]+) posts.*/\1/")
        server=$("$build/bench/board_load_bench" --benchmark_filter="$filter" 2>/dev/null |
            sed -nE "s/.*per_second=([0-9.]+)k.*/\1/p" | awk "{ printf \"%.0f\", \$1 * 1000 }")
        ratio=$(awk -v s="$server" -v a="$alone" "BEGIN { printf \"%.2f\", s / a }")
        ratios+=("$ratio")
        echo "$kind players=$players pair $pair (load $load): alone $alone/s, server $server/s, ratio $ratio"
    done
    printf "%s\n" "${ratios[@]}" | sort -n | awk -v kind="$kind" "
        { r[NR] = \$1 } END { printf \"%s: server/alone median %.2f, from %.2f to %.2f over %d pairs\n\",
          kind, r[int((NR + 1) / 2)], r[1], r[NR], NR }"
done
'
