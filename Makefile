# Zandrel build entry points.
JOBS ?= $(shell nproc)
CMAKE_LAUNCHER = $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Extra runner flags for `make run` (e.g. RUN_ARGS="--window-size 720x1280" or "--frames 600").
RUN_ARGS ?=
# Without a display, `make run` plays sub-level 101 headless by its autoplay script and writes
# pictures of the run here.
RUN_SHOTS = build/run-shots

.PHONY: deps build run test test-build test-release bench tsan fuzz clang-check clean

deps:
	@bash scripts/install-deps

# build/ holds the runner and the benchmarks only: no test is compiled there.
BENCH_TARGETS = $$(cd bench && ls bench_*.cpp | sed 's/\.cpp$$//')

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZANDREL_TESTS=OFF $(CMAKE_LAUNCHER)
	cmake --build build -j$(JOBS) --target zandrel

# With a display: the game in a window until it closes. Without one: sub-level 101 played headless
# from the main menu and back, with pictures of the menu, the road and the result.
run: build
	@rm -rf build/run-save $(RUN_SHOTS) && mkdir -p build/run-save $(RUN_SHOTS)
	@if [ -n "$${DISPLAY:-}" ]; then \
	  echo "./build/app/zandrel --content content --save-dir build/run-save --window $(RUN_ARGS)"; \
	  ./build/app/zandrel --content content --save-dir build/run-save --window $(RUN_ARGS); \
	else \
	  echo "make run: no display (DISPLAY is not set): playing sub-level 101 headless by autoplay"; \
	  ./build/app/zandrel --content content --save-dir build/run-save --seed 7 --frames 30000 --player-look \
	    --autoplay content/autoplay/level101.json --snapshot-ui $(RUN_SHOTS)/end.png \
	    --snapshot-at 300 --snapshot-at 1500 --snapshot-at 3000 --snapshot-at 4500 $(RUN_ARGS) \
	    && echo "make run: pictures of the run in $(CURDIR)/$(RUN_SHOTS)/:" && ls $(RUN_SHOTS); \
	fi

# The test builds link large programs: when links at full width run out of memory (the
# kernel kills the linker), the build goes on where it stopped with two jobs.
LINK_RETRY_JOBS ?= 2

test-build: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZANDREL_SANITIZE=address $(CMAKE_LAUNCHER)
	cmake --build build-test -j$(JOBS) || cmake --build build-test -j$(LINK_RETRY_JOBS)

test: test-build
	cd build-test && ctest --output-on-failure -j$(JOBS)

# The same suite in a Release build (build-release/).
test-release: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release $(CMAKE_LAUNCHER)
	cmake --build build-release -j$(JOBS) || cmake --build build-release -j$(LINK_RETRY_JOBS)
	cd build-release && ctest --output-on-failure -j$(JOBS)

tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZANDREL_SANITIZE=thread $(CMAKE_LAUNCHER)
	cmake --build build-tsan -j$(JOBS) || cmake --build build-tsan -j$(LINK_RETRY_JOBS)
	cd build-tsan && ctest --output-on-failure -j$(JOBS) -L tsan

# libFuzzer binaries (clang) in build-fuzz/: run e.g. build-fuzz/fuzz/fuzz_codec fuzz/corpus/codec, or
# build-fuzz/fuzz/fuzz_delta_messages_shop fuzz/corpus/delta_messages/shop (one binary per family)
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DZANDREL_FUZZ=ON -DZANDREL_TESTS=ON $(CMAKE_LAUNCHER)
	cmake --build build-fuzz -j$(JOBS) --target fuzz_targets

# Every library source checked by clang (-fsyntax-only, in parallel) with the compile commands of
# build-test (configured by test-build).
clang-check:
	@test -f build-test/compile_commands.json || cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZANDREL_SANITIZE=address $(CMAKE_LAUNCHER)
	JOBS=$(JOBS) .ci/clang-syntax build-test

bench: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZANDREL_TESTS=OFF -DZANDREL_BENCH=ON $(CMAKE_LAUNCHER)
	cmake --build build -j$(JOBS) --target $(BENCH_TARGETS)
	@for b in build/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

clean:
	rm -rf build build-test build-release build-tsan build-fuzz
