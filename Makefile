# The two commands a player or a developer needs; both install what is missing first
# (scripts/install-deps, through sudo when not root).
JOBS ?= $(shell nproc)

.PHONY: deps test-deps build run boards test deb test-default test-sanitize test-release test-clang test-configure test-fuzz format-check bench bench-boards bench-boards-huge bench-boards-versus bench-runs bench-run-posts soak fuzz format clean

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

# The game alone: neither GoogleTest nor Google Benchmark is needed.
build: deps
	cmake --preset default -DBUILD_TESTING=OFF
	cmake --build --preset default -j $(JOBS) --target hoverboard

run: build
	./build/default/app/hoverboard

# The board server on 127.0.0.1:8088 with its boards in build/boards-data (SQLite), and
# its verifiers, which check posted runs with the game built beside it.
boards: deps
	cmake --preset default -DBUILD_TESTING=OFF
	cmake --build --preset default -j $(JOBS) --target hoverboard-boards hoverboard
	./build/default/boards/hoverboard-boards --data build/boards-data

# Every stage runs even when one before it failed; the last line is the verdict over all
# of them (scripts/run-stages), and the exit status says whether anything failed.
# Four builds in all: g++ -O2 (with the costly end-to-end tests), clang with ASan/UBSan and
# the fuzz harnesses, g++ -O3, and the Debian packages. The clang-only and fuzz-only presets
# stay for whoever wants one alone (make test-clang, make test-fuzz, make fuzz).
TEST_STAGES = format-check test-configure test-default test-sanitize test-release deb
test:
	@scripts/run-stages test-deps $(TEST_STAGES)

# The Debian packages built offline from the repository's files, lintian on each (no error,
# no warning), and the game played from them unpacked in a scratch root. Once, not per preset.
DEB_JOBS ?= 4
deb: test-deps
	HOVERBOARD_DEB_JOBS=$(DEB_JOBS) tests/check-deb

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

# clang, so its warnings are checked in the same build; each fuzz harness replays its corpus
# under ctest, then fuzzes for FUZZ_SECONDS.
test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	tests/fuzz/run $(FUZZ_SECONDS) build/sanitize

# g++ at -O3 warns where -O2 does not.
test-release:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

test-clang:
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

# Each libFuzzer harness for a few seconds from the kept corpus (make fuzz: minutes each).
FUZZ_SECONDS ?= 3
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run $(FUZZ_SECONDS)

fuzz: test-deps
	$(MAKE) test-fuzz FUZZ_SECONDS=300

# The kill test at length: thousands of kills of the store, the leaderboard and the
# program (minutes).
SOAK_ROUNDS ?= 3000
soak: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target engine_tests
	HOVERBOARD_KILL_ROUNDS=$(SOAK_ROUNDS) ./build/default/tests/engine_tests \
		--gtest_filter='StoreKilled.*:LeaderboardKilled.*:ProgramKilled.*'

# A packager's plain configure: optimised, warnings not fatal, no test libraries asked for.
test-configure:
	scripts/check-configure build/plain

format-check:
	find engine game app boards tests bench packaging tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format --dry-run --Werror

bench: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target hoverboard_bench
	./build/default/bench/hoverboard_bench

# The board server under load (starts its own PostgreSQL; loopback only).
bench-boards: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target board_load_bench
	bench/boards/run.sh

# 10,000 runs queued and checked with 1, 4 and 16 verifiers, on PostgreSQL and SQLite.
bench-runs: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target boards_tests hoverboard hoverboard-boards
	RUN_QUEUE_POSTS=10000 tests/boards/with-postgres build/default/tests/boards_tests \
	    --gtest_filter='*AQueueEnds*'

# Runs posted over HTTP with verification on, 1 and 4 verifiers, on SQLite and PostgreSQL.
bench-run-posts: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target run_post_bench hoverboard hoverboard-boards
	tests/boards/with-postgres --durable build/default/bench/run_post_bench

# The same on a board of 10,000,000 players (long: the seeding alone takes minutes).
bench-boards-huge: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target board_load_bench
	HOVERBOARD_BENCH_HUGE=1 bench/boards/run.sh

# The server's posts against the database alone doing the same writes, in alternating pairs.
bench-boards-versus: test-deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target board_load_bench board_database_alone
	bench/boards/versus-database.sh

format:
	find engine game app boards tests bench packaging tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
