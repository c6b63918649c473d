#!/usr/bin/env bash
# The server against the database alone doing the same work (board_database_alone), in
# alternating pairs, on SQLite and on a PostgreSQL started for the run (fsync on). Posts:
# 32 clients, PostgreSQL with 4 servers, against the same writes one post per transaction;
# reads (WHAT=reads): 32 clients and one server against the store's own read from 32
# threads with no HTTP. Prints each pair with the load beside it, then the median ratio
# and its spread. Usage: bench/boards/versus-database.sh [BUILD_FOLDER] [PAIRS] [PLAYERS] [WHAT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
pairs=${2:-5}
players=${3:-0}
what=${4:-posts}
export build pairs players what
exec "$here/../../tests/boards/with-postgres" --durable bash -c '
for kind in sqlite postgres; do
    case $kind-$what in
        sqlite-posts) filter="BM_SqlitePosts/players:$players/clients:32/" ;;
        postgres-posts) filter="BM_PostgresPosts/players:$players/clients:32/servers:4/" ;;
        sqlite-reads) filter="BM_SqliteReads/players:$players/clients:32/" ;;
        postgres-reads) filter="BM_PostgresReads/players:$players/clients:32/servers:1/" ;;
    esac
    alone_what=
    [ "$what" = reads ] && alone_what=reads
    ratios=()
    for pair in $(seq "$pairs"); do
        load=$(cut -d" " -f1 /proc/loadavg)
        alone_line=$("$build/bench/board_database_alone" "$kind" "$players" $alone_what 2>/dev/null | tail -n 1)
        alone=$(echo "$alone_line" | sed -E "s/.*: ([0-9]+) (posts|reads).*/\1/")
        alone_p99=$(echo "$alone_line" | sed -nE "s/.*p99 ([0-9.]+) ms.*/\1/p")
        line=$("$build/bench/board_load_bench" --benchmark_filter="$filter" 2>/dev/null | grep -E "^BM_" | head -n 1)
        server=$(echo "$line" | sed -nE "s/.*per_second=([0-9.]+)(k?).*/\1 \2/p" |
            awk "{ printf \"%.0f\", (\$2 == \"k\" ? \$1 * 1000 : \$1) }")
        server_p99=$(echo "$line" | sed -nE "s/.*p99_ms=([0-9.]+).*/\1/p")
        ratio=$(awk -v s="$server" -v a="$alone" "BEGIN { printf \"%.2f\", s / a }")
        ratios+=("$ratio")
        echo "$kind $what players=$players pair $pair (load $load): alone $alone/s (p99 $alone_p99 ms), server $server/s (p99 $server_p99 ms), ratio $ratio"
    done
    printf "%s\n" "${ratios[@]}" | sort -n | awk -v kind="$kind" "
        { r[NR] = \$1 } END { printf \"%s: server/alone median %.2f, from %.2f to %.2f over %d pairs\n\",
          kind, r[int((NR + 1) / 2)], r[1], r[NR], NR }"
done
'
