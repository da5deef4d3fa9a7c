# The two commands a newcomer needs: `make run` and `make test`. Both wrap the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BENCH_ARGS ?=

.PHONY: run test bench build-release build-test clean format format-check web serve-web \
	test-web test-web-browser web-sizes fuzz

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

# The browser build: build/web holds the page (index.html, glosshop.js, .wasm, .data).
web:
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# Serves build/web on 127.0.0.1:8080; HOST=0.0.0.0 lets a phone on the same network in.
HOST ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	@echo "Gloss Hop: http://$(HOST):$(PORT)/"
	python3 -m http.server $(PORT) --bind $(HOST) --directory build/web

# The engine, game and content tests under Node, then the page in headless Chromium against
# the native game (which `make build-test` builds).
test-web: web
	ctest --preset web -j $(JOBS)

test-web-browser: web
	mkdir -p build/browser-test
	cp tests/web/browser/package.json tests/web/browser/package-lock.json build/browser-test/
	cd build/browser-test && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/browser/run.mjs --page build/web --glosshop build/test/glosshop \
	  --modules build/browser-test --out build/browser-test/out

# What a phone downloads, file by file: raw, gzip -9 and brotli -q 11 bytes.
web-sizes: web
	@scripts/web-sizes.sh build/web

# Each fuzz target for FUZZ_SECONDS (clang, libFuzzer), from its seeds in fuzz/corpus/ and what
# earlier runs found in build/fuzz/corpus/. A finding stops with the input saved as
# build/fuzz/crash-*; copy it into fuzz/corpus/<Name>/ once it is mended, so the tests replay it.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = SaveGame PrefsValue Settings PrefsDump SqliteStore
fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$t build/fuzz/corpus/$$t fuzz/corpus/$$t \
	    -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ -print_final_stats=1 \
	    2>build/fuzz/$$t.log || { tail -40 build/fuzz/$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|cov:" build/fuzz/$$t.log | tail -2; \
	done

SOURCES = find src tests bench fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null

format:
	$(SOURCES) | xargs clang-format -i

# Fails, naming the places, when a source differs from .clang-format.
format-check:
	$(SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
