# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell scripts/jobs)

.PHONY: run test layering shots build-run build-release build-debug build-benches install-check deps bench asan fuzz slowest-units

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Only what `make run` starts: the game and the local server (with what their install puts
# beside them, the icons), not the tests or benchmarks.
build-run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target stairduel stairduel-server

build-debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

# The local game server runs beside the game and is stopped, by its own process id, when the
# game ends. Both keep their files in the player's data folder, whatever folder they start
# from; the game starts in build/release, where earlier versions saved, so such a save moves over.
run: build-run
	@build/release/server/stairduel-server & srv=$$!; \
	trap 'kill $$srv 2>/dev/null; wait $$srv 2>/dev/null' EXIT INT TERM; \
	cd build/release && ./app/stairduel

# The folders' order (docs/layout.md) is checked first: it takes a moment, the build minutes.
layering: deps
	@scripts/layering

# The release benches are built too (not run), so an optimised build that breaks them is caught,
# and the README's install is tried after `make run`'s build.
test: layering build-debug
	ctest --preset debug -j $(JOBS)
	$(MAKE) --no-print-directory build-benches
	$(MAKE) --no-print-directory install-check

# `make run`'s build, then the README's install into a folder that is thrown away. The
# icons are removed first, so the build paints them as it does in a fresh clone.
install-check: deps
	rm -rf build/release/icons
	$(MAKE) --no-print-directory build-run
	scripts/install-check build/release

# Only the benches of the release build and what they link, not its tests.
build-benches: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target benches

# Pictures for people to look at (every lord and the lords' display copies, one pull of every
# gun, the art's contact sheets), written to build/debug/shots/ beside the pictures the tests
# take, or to STAIRDUEL_SHOTS_DIR.
shots: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS) --target stairduel-shots
	build/debug/tests/stairduel-shots
	@echo "pictures in $${STAIRDUEL_SHOTS_DIR:-build/debug/shots}"

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every fuzz target under the sanitizers for FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=600),
# then the server's memory under ten thousand hostile requests. Never part of `make test`.
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target fuzz_all
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target stairduel-server
	scripts/fuzz build/asan $(FUZZ_SECONDS) $(JOBS) build/release/server/stairduel-server

bench: build-benches
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# The slowest translation units of the debug build, by time and by memory.
slowest-units: build-debug
	@scripts/slowest-units build/debug
