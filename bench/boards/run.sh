#!/usr/bin/env bash
# The board server's load figures: SQLite with one server process, then 1, 4 and 16
# processes against one PostgreSQL cluster started for the run (fsync on, as a real one);
# then through nginx with TLS (a certificate made for the run) in front of 1 and 4
# processes, nginx's and the servers' limits lifted so that one loopback address can
# stand for many players. Loopback only. Usage: bench/boards/run.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$here/../..
build=${1:-$source/build/default}
"$source/tests/boards/with-postgres" --durable "$build/bench/board_load_bench"
for servers in 1 4; do
    echo "== through nginx with TLS, $servers server(s)"
    "$source/tests/boards/with-postgres" --durable python3 -B "$source/tests/boards/proxy.py" \
        "$build/boards/hoverboard-boards" "$source/packaging/boards/nginx/hoverboard-boards.conf" \
        "$source/packaging/boards/boards.toml" --servers "$servers" --bench -- \
        "$build/bench/board_load_bench" --benchmark_filter=Proxied
done
