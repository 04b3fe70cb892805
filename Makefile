# The two commands: `make run` builds and starts the game, `make test`
# installs what is missing, builds and runs every test.
BUILD := build
JOBS  := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test deps configure build clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/fairhaven

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600

clean:
	rm -rf $(BUILD)
