# The two commands a newcomer needs: `make run` and `make test`. Both wrap the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BENCH_ARGS ?=

.PHONY: run test bench build-release build-test clean format format-check

# glosshop itself falls back to a short headless demo when there is no display.
run: build-release
	./build/release/glosshop $(ARGS)

test: build-test
	ctest --preset test -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do \
	  [ -x "$$b" ] && "$$b" $(BENCH_ARGS) || exit 1; \
	done

build-release:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-test:
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

SOURCES = find src tests bench fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null

format:
	$(SOURCES) | xargs clang-format -i

# Fails, naming the places, when a source differs from .clang-format.
format-check:
	$(SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
