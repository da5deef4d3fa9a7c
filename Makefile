# The two commands a newcomer needs: `make run` and `make test`. Both wrap the CMake presets,
# and both first check the Debian packages the game needs (scripts/install-deps.sh: as root
# it installs what is missing, otherwise it prints the exact command and the build stops).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BENCH_ARGS ?=
PREFIX ?= /usr/local

.PHONY: run test bench build-release build-test deps install uninstall clean format \
	format-check web web-dist serve-web test-web test-web-browser web-sizes bench-web fuzz

# glosshop itself falls back to a short headless demo when there is no display.
run: build-release
	./build/release/glosshop $(ARGS)

# Without a display the window tests run under a virtual X server when there is one.
test: build-test
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test -j $(JOBS); \
	else \
	  ctest --preset test -j $(JOBS); \
	fi

bench: build-release
	@for b in build/release/bench/bench_*; do \
	  [ -x "$$b" ] && "$$b" $(BENCH_ARGS) || exit 1; \
	done

# The package check, on Debian and its kin (elsewhere the packages are yours to install).
deps:
	@if command -v dpkg-query >/dev/null; then \
	  ./scripts/install-deps.sh; \
	else \
	  echo "make: no dpkg here; see scripts/install-deps.sh for the packages the game needs"; \
	fi

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

# The browser build: build/web holds the page (index.html, glosshop.js, .wasm, .data).
web:
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# The folder to deploy: build/web-dist, with content-hashed names, .br and .gz copies, the
# service worker, the manifest and the icons (see "Hosting the web build" in README.md).
web-dist: web
	python3 scripts/web-dist.py build/web build/web-dist

# Serves build/web-dist on 127.0.0.1:8080 as a real host does (compressed files sent with
# Content-Encoding, application/wasm, cache headers); HOST=0.0.0.0 lets a phone on the same
# network in.
HOST ?= 127.0.0.1
PORT ?= 8080
serve-web: web-dist
	python3 scripts/serve-web.py --dir build/web-dist --host $(HOST) --port $(PORT)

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
	python3 scripts/web-dist.py build/web build/web-dist
	node tests/web/browser/phone.mjs --dist build/web-dist --glosshop build/test/glosshop \
	  --modules build/browser-test --out build/browser-test/out

# What a phone downloads, file by file: raw, gzip -9 and brotli -q 11 bytes, of the folder
# to deploy (build/web-dist, its manifest, worker and icons included).
web-sizes: web-dist
	@scripts/web-sizes.sh build/web-dist

# The deployed page on an emulated phone over slow 4G (150 ms, 1.6 Mbit/s): the time to the
# main menu and the bytes sent, on a first and a repeat visit (bench/web/load-time.mjs).
bench-web: web-dist
	mkdir -p build/browser-test
	cp tests/web/browser/package.json tests/web/browser/package-lock.json build/browser-test/
	cd build/browser-test && npm ci --no-audit --no-fund --loglevel=error
	node bench/web/load-time.mjs --dist build/web-dist --modules build/browser-test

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

# The game and what a desktop and a distribution look for (the assets, a desktop entry, icons,
# AppStream metainfo, a man page, bash completion, the licences) under DESTDIR/PREFIX: make
# install PREFIX=~/.local for one user, DESTDIR=DIR to stage a package. It installs what `make
# run` built in INSTALL_FROM and builds nothing, nor installs any package (so `sudo make
# install` runs no compiler as root); without a build it says so and stops. What it put in
# place, with DESTDIR, is listed in INSTALL_MANIFEST for make uninstall (scripts/install.sh).
INSTALL_FROM ?= build/release
INSTALL_MANIFEST ?= $(INSTALL_FROM)/installed-files.txt
install:
	@DESTDIR="$(DESTDIR)" scripts/install.sh install "$(INSTALL_FROM)" "$(PREFIX)" "$(INSTALL_MANIFEST)"

# Removes every file of the last install, where it was put (a staged install's files, never
# the same paths under the real prefix), and the folders it made once they are empty.
uninstall:
	@scripts/install.sh uninstall "$(INSTALL_MANIFEST)"

format:
	$(SOURCES) | xargs clang-format -i

# Fails, naming the places, when a source differs from .clang-format.
format-check:
	$(SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
