# The two commands a player or a developer needs; both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-default test-sanitize test-fuzz bench soak fuzz format clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/app/hoverboard

test: deps test-default test-sanitize test-fuzz

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Each libFuzzer harness for a few seconds from the kept corpus (make fuzz: minutes each).
FUZZ_SECONDS ?= 3
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run $(FUZZ_SECONDS)

fuzz: deps
	$(MAKE) test-fuzz FUZZ_SECONDS=300

bench: build
	./build/default/bench/hoverboard_bench

# The kill test at length: thousands of kills of the store, the leaderboard and the
# program (minutes).
SOAK_ROUNDS ?= 3000
soak: build
	HOVERBOARD_KILL_ROUNDS=$(SOAK_ROUNDS) ./build/default/tests/engine_tests \
		--gtest_filter='StoreKilled.*:LeaderboardKilled.*:ProgramKilled.*'

format:
	find engine game app tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
