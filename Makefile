# The two commands that matter: `make test` and `make run`. Everything they need is
# set up on the way (Debian packages, CMake configuration, the build).
BUILD      ?= build/release
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
ARGS       ?=

.PHONY: test run deps build build-asan test-release test-asan bench bench-window bench-peer check-resources format format-check clean fuzz screenshot

test: test-release test-asan format-check

# Builds only what the command runs.
run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tvremote
	$(BUILD)/app/tvremote $(ARGS)

check-resources: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target check-resources
	$(BUILD)/tools/check-resources/check-resources --root resources

# docs/screenshot.png: a level in play, three seconds into a self-played run on a fresh data
# directory, in the window under a virtual display with Mesa's software rasteriser.
screenshot: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tvremote
	@data=$$(mktemp -d) && trap 'rm -rf "$$data"' EXIT && \
	  xvfb-run -a -s "-screen 0 1280x1400x24" env LIBGL_ALWAYS_SOFTWARE=1 \
	    $(BUILD)/app/tvremote --autoplay 1 --seed 3 --seconds 3 --data-dir "$$data" --screenshot docs/screenshot.png

deps:
	@scripts/install-deps

# Configured again when this file changes, so a build directory made before keeps up with
# the options given here. The sanitiser build is the one that treats warnings as errors, so a
# new warning fails make test while make run still starts the game.
$(BUILD)/build.ninja: Makefile | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@touch $@

$(ASAN_BUILD)/build.ninja: Makefile | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTVR_SANITIZE=ON -DTVR_BENCH=OFF -DTVR_WERROR=ON
	@touch $@

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b" $(ARGS); done

# Frames per second of the largest level in play in the window, under a virtual display of the
# phone's size with Mesa's software rasteriser (bench/window/bench_window.cpp); not part of make test.
bench-window: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target bench_window
	xvfb-run -a -s "-screen 0 624x1344x24" env LIBGL_ALWAYS_SOFTWARE=1 $(BUILD)/bench/window/bench_window $(ARGS)

# Our benchmarks against the peer engine's matched scripts, interleaved, printing the ratios
# (installs the peer from Debian when missing); not part of make test.
PEER ?= ../shared/peers/godot3
bench-peer: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target bench_core bench_physics
	BUILD=$(BUILD) PEER=$(PEER) bench/peer/bench-peer.sh

# Builds the fuzz harnesses with clang (installed from Debian when missing) and runs each for
# FUZZ_SECONDS from its committed corpus; `make test` replays that corpus in both builds.
FUZZ_BUILD   ?= build/fuzz
FUZZ_SECONDS ?= 60
fuzz: | deps
	@command -v clang++ >/dev/null && ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || \
	  { if [ "$$(id -u)" -eq 0 ]; then apt=apt-get; else apt="sudo apt-get"; fi; \
	    DEBIAN_FRONTEND=noninteractive $$apt install -y -qq --no-install-recommends clang libclang-rt-dev; }
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVR_FUZZ=ON -DTVR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

format: | deps
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails, listing the files, when a source file differs from what clang-format makes of it.
format-check: | deps
	@out=$$(git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror 2>&1); status=$$?; \
	files=$$(printf '%s\n' "$$out" | sed -n 's/^\([^:]*\.\(h\|cpp\)\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$files" ]; then \
	  echo "format-check: these files differ from .clang-format's layout (make format rewrites them):"; \
	  printf '%s\n' "$$files"; exit 1; \
	elif [ $$status -ne 0 ]; then printf '%s\n' "$$out"; exit 1; fi; \
	echo "format-check: every source file matches .clang-format"

clean:
	rm -rf build
