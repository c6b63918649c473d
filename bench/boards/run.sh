#!/usr/bin/env bash
# The board server's load figures: SQLite with one server process, then 1, 4 and 16
# processes against one PostgreSQL cluster started for the run (fsync on, as a real one).
# Loopback only. Usage: bench/boards/run.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
exec "$here/../../tests/boards/with-postgres" --durable "$build/bench/board_load_bench"
