# The two everyday commands are `make run` and `make test`; both install the
# Debian packages the build needs when any is missing.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

BUILD_PACKAGES := cmake ninja-build g++ pkg-config clang-format zlib1g-dev libpng-dev libjpeg-dev \
	libgtest-dev libgmock-dev qt6-base-dev qt6-multimedia-dev fonts-dejavu-core \
	fonts-dejavu-extra xvfb xauth x11-utils openbox xdotool imagemagick
BENCH_PACKAGES := libbenchmark-dev libpugixml-dev imagemagick
FUZZ_PACKAGES  := clang libclang-rt-14-dev
SOLVER_PACKAGES := freecell-solver-bin

CONFIGURE = cmake -S . -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test asan-test bench fuzz fuzz-run check-solver assets-preview format clean

all: build

deps:
	@scripts/ensure-packages $(BUILD_PACKAGES)

build: deps
	@$(CONFIGURE) -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# GAME names the game to open (FreeCell when empty).
GAME ?=
run: build
	@$(BUILD)/bin/quillon $(if $(GAME),"$(GAME)",)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-test: deps
	@$(CONFIGURE) -B $(ASAN_BUILD) -DQUILLON_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/ensure-packages $(BENCH_PACKAGES)
	@cmake -S . -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BENCH=ON -B build-bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@scripts/run-benchmarks build-bench
	@scripts/measure-startup build-bench

fuzz: deps
	@scripts/ensure-packages $(FUZZ_PACKAGES)
	@CC=clang CXX=clang++ cmake -S . -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUILLON_FUZZ=ON -DQUILLON_GUI=OFF -DQUILLON_TESTS=OFF -B $(FUZZ_BUILD) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Runs every fuzz target over its seed corpus for FUZZ_SECONDS seconds.
fuzz-run: fuzz
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

check-solver: build
	@scripts/ensure-packages $(SOLVER_PACKAGES)
	@scripts/check-solver $(BUILD)

# Contact sheets of every shipped card set: build/preview/NAME.png; then our
# decks beside the default decks of two other solitaire programs, rendered
# from their installed files (never kept in the repository), with the
# measures printed: build/preview/cards-compare.png, symbols-compare.png.
PREVIEW_PACKAGES := aisleriot kpat qt6-svg-dev

assets-preview: build
	@scripts/ensure-packages $(PREVIEW_PACKAGES)
	@$(CONFIGURE) -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quillon-compare-cards
	@mkdir -p $(BUILD)/preview
	@set -e; for f in $(BUILD)/data/*.cards; do [ -e "$$f" ] || continue; \
	  out=$(BUILD)/preview/$$(basename "$$f" .cards).png; \
	  $(BUILD)/bin/quillon-cli cards --sheet "$$f" "$$out"; echo "$$out"; done
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bin/quillon-compare-cards $(BUILD)/data $(BUILD)/preview

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench
