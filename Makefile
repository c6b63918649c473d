# The two commands a player or a developer needs; both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps build run boards test test-default test-sanitize bench bench-boards format clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/app/hoverboard

# The board server on 127.0.0.1:8088 with its boards in build/boards-data (SQLite).
boards: build
	./build/default/boards/hoverboard-boards --data build/boards-data

test: deps test-default test-sanitize

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	./build/default/bench/hoverboard_bench

# The board server under load (starts its own PostgreSQL; loopback only).
bench-boards: build
	bench/boards/run.sh

format:
	find engine game app boards tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
