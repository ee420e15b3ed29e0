# Halvex: `make run` starts the app, `make test` runs every test. Both install what is
# missing on a fresh Debian machine first.
.PHONY: all deps build run test test-dev test-release test-tsan test-fuzz fuzz bench accuracy tsan format format-check install package soak clean readme-screens

JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

all: build

deps:
	@scripts/install-deps

build/%/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset $* >/dev/null

build: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

run: build
	build/release/hosts/halvex/halvex $(ARGS)

test: test-dev test-release test-tsan test-fuzz format-check

test-dev: deps build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

test-release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

# The suites with threads (engine web client, Java bridge and UI thread, ad network and
# dispatcher) under ThreadSanitizer.
TSAN_SUITES = engine_tests platform_tests mob_tests
test-tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_SUITES)
	ctest --preset tsan -j $(JOBS) -L '$(subst $() ,|,$(TSAN_SUITES))'

# Each fuzz program for a few seconds from its seeds (clang build of the libraries they need).
test-fuzz: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# All fuzz programs at once for SECONDS each, carrying on from what earlier runs found
# (build/fuzz/runs/NAME: corpus, log, and the inputs of any faults).
SECONDS ?= 60
fuzz: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	@pids=; for p in build/fuzz/fuzz/fuzz_*; do \
	  fuzz/run-fuzzer $$p $(SECONDS) build/fuzz/runs & pids="$$pids $$!"; \
	done; status=0; for p in $$pids; do wait $$p || status=1; done; exit $$status

tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The README's pictures, from docs/screens/*.scn on fresh data folders (run again when the
# screens change, then commit docs/images).
readme-screens: build
	@for s in docs/screens/*.scn; do \
	  d=$$(mktemp -d); \
	  build/release/hosts/halvex/halvex --headless --quiet --data-dir "$$d" --script "$$s" || { rm -rf "$$d"; exit 1; }; \
	  rm -rf "$$d"; \
	done
	@ls -l docs/images

# The random user on every screen for SOAK_SECONDS of game time (48 h by default), with a
# fresh seed that it prints; SEED=N repeats a run. Any crash or fault line fails it.
SOAK_SECONDS ?= 172800
soak: build
	build/release/hosts/headless/halvex-monkey --seconds $(SOAK_SECONDS) $(if $(SEED),--seed $(SEED))

# A benchmark that exits non-zero or reports an error fails the target.
bench: build
	@for b in build/release/bench/bench_*; do \
	  echo "== $$b"; \
	  $$b > build/release/bench.out 2>&1; rc=$$?; cat build/release/bench.out; \
	  if [ $$rc -ne 0 ] || grep -q "ERROR OCCURRED" build/release/bench.out; then \
	    echo "$$b: a benchmark failed" >&2; exit 1; \
	  fi; \
	done

install: build
	cmake --install build/release --prefix "$(PREFIX)"

# The Debian package of the release build: build/release/halvex_VERSION_ARCH.deb.
package: build
	cd build/release && cpack -G DEB

# The accuracy report: the room's known sizes measured under every tracking fault and a
# real hand's tremor, and every shipped world's with a steady hand, written to
# accuracy/REPORT.md with its plots (a few minutes). WORLD=FILE measures the known sizes
# beside that world file instead (FILE's NAME.sizes.json) into accuracy/NAME/.
accuracy: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target halvex-accuracy
ifeq ($(WORLD),)
	build/release/hosts/accuracy/halvex-accuracy accuracy
else
	build/release/hosts/accuracy/halvex-accuracy --world "$(WORLD)" "accuracy/$(basename $(notdir $(WORLD)))"
endif

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
