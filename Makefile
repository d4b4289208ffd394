# The two commands: `make play` and `make test`. Both install what is missing first.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
ARGS    ?=

.PHONY: all deps configure build play test bench sanitize fuzz soak clean

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD     ?= build-fuzz
FUZZ_SECONDS   ?= 600
SOAK_MINUTES   ?= 60
# Findings of our own stop the process; leaks inside system libraries are suppressed.
SANITIZER_ENV  := ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Release; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/bin/coinpusher $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@scripts/run-benches $(BUILD)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(SANITIZE_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOINPUSHER_SANITIZE=ON; \
	fi
	@ASAN_OPTIONS=detect_leaks=0 cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) --timeout 1800

# Every fuzz target for FUZZ_SECONDS (default 600) with libFuzzer, four at a time (scripts/fuzz).
fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) 4

# The player bot for SOAK_MINUTES (default 60) of play across restarts and kill -9 (scripts/soak).
soak: build
	@scripts/soak $(BUILD)/bin/coinpusher $(BUILD)/soak $(SOAK_MINUTES)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
