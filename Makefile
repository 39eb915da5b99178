# The two commands of the README:
#   make run    builds and starts the stand-in IDE with the add-in on the sample project, in a
#               window on the real screen when a display is available
#   make test   builds and runs every test, then again under AddressSanitizer and UBSan
# Both install the Debian packages they need first. `make fuzz` runs every file reader's fuzzer
# for FUZZ_SECONDS each.
#   make api-data  (by hand, not in CI) regenerates data/TWKAPI32.TDF and data/TWKAPI16.TDF

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# libsdl2-dev: the live window; xvfb, xdotool and x11-apps (xwd): its test under an X server.
PACKAGES := cmake ninja-build g++ ccache libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev pkg-config \
	libsdl2-dev xvfb xdotool x11-apps
# ccache keeps compiled objects between builds; paths below this folder are hashed relative to it,
# so a fresh clone elsewhere reuses what an earlier build compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
LAUNCHER := -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
# The fuzzers need clang with its libFuzzer runtime. Debian's default clang (14) cannot compile
# the tree's std::expected from libstdc++ 12; clang 16 can.
FUZZ_PACKAGES := clang-16 libclang-rt-16-dev
FUZZ_CXX ?= clang++-16

.PHONY: deps deps-fuzz build run test test-plain test-sanitize update-pictures bench fuzz clean api-data

# Installs the Debian packages of the list that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

deps-fuzz:
	$(call install_missing,$(PACKAGES) $(FUZZ_PACKAGES))

# The everyday build is unoptimised, which compiles fastest; benchmarks get their own optimised build.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTWK_BENCHMARKS=OFF -DTWK_WERROR=ON $(LAUNCHER)

$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWK_TESTS=OFF $(LAUNCHER)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTWK_SANITIZE=ON -DTWK_BENCHMARKS=OFF -DTWK_WERROR=ON $(LAUNCHER)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The demo needs only twk-ide (and what it links), so a newcomer sees the IDE before the test
# binaries are built; `make test` builds the rest.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target twk-ide
	./scripts/run-demo.sh $(BUILD)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-plain test-sanitize

# Renews the reference pictures of the scenarios from what they show now: for a change of what a
# person sees that is meant. Look at each picture before committing it.
update-pictures: build
	cd $(BUILD) && TWK_UPDATE_PICTURES=1 ctest -L pictures --output-on-failure

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/*/*-bench; do echo "== $$b"; $$b || exit 1; done
	@tests/apps/live/live-window.sh bench $(BENCH_BUILD)/apps/twk-ide examples; status=$$?; \
	  [ $$status = 0 ] || [ $$status = 77 ] || exit $$status

# The fuzz build: every library instrumented, one program per file reader (see fuzz/).
$(FUZZ_BUILD)/build.ninja: | deps-fuzz
	CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTWK_FUZZ=ON -DTWK_TESTS=OFF -DTWK_BENCHMARKS=OFF

fuzz: deps-fuzz $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target twk-fuzzers -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/run-fuzzers.sh $(FUZZ_BUILD)

# The API databases are generated from the system headers and import libraries of two Debian
# packages; the files are committed, so only a change of the generator or its tables needs this.
API_DATA_PACKAGES := mingw-w64-common mingw-w64-i686-dev gcc binutils python3

api-data:
	@missing=""; for p in $(API_DATA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
	python3 tools/apidata/make-api-data.py --out data

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
