# The two commands: `make run` installs what is missing, builds and starts
# the game; `make test` installs what is missing, builds and runs every test.
BUILD := build
JOBS  := $(shell nproc 2>/dev/null || echo 2)
# `make test-asan`: the whole suite built and run under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of its own. The system's
# D-Bus library leaks at exit; that is the only suppression. The software
# OpenGL driver's vertex-code generator keeps a heap that it never frees and
# that becomes unreachable when the driver is unloaded at exit; its SSE paths
# are turned off here so that the heap is never made. This compiler's
# sanitizer runtime takes some dynamic thread-local blocks of the loaded
# OpenGL driver for an old C library's layout and reads past them while the
# leak checker stops the world, so that checker now and then crashes at the
# exit of a passing OpenGL test; its thread-local interception is off.
# The OpenGL driver, unloaded when a program closes its display, leaves a
# block that only its globals held, reported from a module without a name;
# scripts/keep_loaded.c, preloaded into the tests, keeps libraries loaded
# (the runtime's check that it comes first in the library list is off).
ASAN_BUILD := build-asan
SANITIZER_ENV := GALLIUM_NOSSE=1 \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all run test test-asan deps configure build clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	./$(BUILD)/fairhaven

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DFAIRHAVEN_SANITIZE=address,undefined
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(CC) -shared -fPIC -O2 -o $(ASAN_BUILD)/keep_loaded.so scripts/keep_loaded.c
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) LD_PRELOAD=$(CURDIR)/$(ASAN_BUILD)/keep_loaded.so ctest -j $(JOBS) --output-on-failure --timeout 1800

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
