# The two commands of the README:
#   make run    builds and starts the stand-in IDE with the add-in on the sample project, in a
#               window on the real screen when a display is available
#   make test   builds and runs every test, then again under AddressSanitizer and UBSan
# Both install the Debian packages they need first.

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
# libsdl2-dev: the live window; xvfb, xdotool and x11-apps (xwd): its test under an X server.
PACKAGES := cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev pkg-config \
	libsdl2-dev xvfb xdotool x11-apps

.PHONY: deps build run test test-plain test-sanitize bench clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

# The everyday build is unoptimised, which compiles fastest; benchmarks get their own optimised build.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTWK_BENCHMARKS=OFF

$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWK_TESTS=OFF

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTWK_SANITIZE=ON -DTWK_BENCHMARKS=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run-demo.sh $(BUILD)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-plain test-sanitize

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/*/*-bench; do echo "== $$b"; $$b || exit 1; done
	@tests/apps/live/live-window.sh bench $(BENCH_BUILD)/apps/twk-ide examples; status=$$?; \
	  [ $$status = 0 ] || [ $$status = 77 ] || exit $$status

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
