# Thin wrapper over CMake presets. Every target installs what is missing first.
JOBS ?= $(shell nproc)
RUN_ARGS ?=
# make soak: monkey runs side by side, and options of scripts/soak.sh.
SOAK_JOBS ?= 4
SOAK_ARGS ?=
# make fuzz: seconds each fuzz target runs, and which targets (all by default).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= TableFuzz LayoutFuzz TemplateFuzz LanguageFuzz ColorFuzz PlayScriptFuzz AdsScriptFuzz \
                PreferencesFuzz CommandLineFuzz

# make serve-web: the address the page is served on.
WEB_PORT ?= 8080

.PHONY: deps build run sim test test-asan soak bench fuzz package update-golden update-screenshots clean \
        deps-web web serve-web test-web

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/default/app/munchlane $(RUN_ARGS)

sim: build
	./build/default/app/munchlane-sim --boot $(RUN_ARGS)

# Every test: the suite, then the page in a real browser (make test-web).
test: build
	@ctest --preset default -j $(JOBS)
	@$(MAKE) --no-print-directory test-web

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

# The reliability run: the monkey over 10,000 levels and 200 SIGKILLs on the sanitized optimised
# build, and the windowed game offscreen for 20,000 frames (README, Reliability).
soak: build
	@cmake --preset soak >/dev/null
	@cmake --build --preset soak -j $(JOBS)
	@bash scripts/soak.sh --jobs $(SOAK_JOBS) $(SOAK_ARGS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/munchlane-bench
	./build/bench/bench/munchlane-draw-bench

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The .deb, built in build/package and checked by lintian.
package: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cd build/package && cpack -G DEB
	@lintian --fail-on error build/package/munchlane_*.deb

# The page (build/web): the game built for the browser with Debian's emscripten, on libraries built
# once from Debian's sources (scripts/build-web-deps.sh, kept in build/web-deps).
deps-web:
	@bash scripts/install-deps.sh --web

web: deps-web
	@NODE_PATH=/usr/share/nodejs bash scripts/build-web-deps.sh
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	@echo "web: the page is in build/web (make serve-web serves it)"

serve-web:
	@test -f build/web/index.html || { echo "serve-web: no page yet: make web builds it"; exit 1; }
	@echo "serve-web: http://127.0.0.1:$(WEB_PORT)/"
	@cd build/web && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# The page in Debian's headless chromium, driven by tests/web/run.mjs (puppeteer-core).
test-web: web
	@cd tests/web && npm ci --no-audit --no-fund --silent
	@node tests/web/run.mjs

update-golden: build
	@bash scripts/update-golden.sh

update-screenshots: build
	@bash scripts/update-screenshots.sh $(SHOTS)

clean:
	rm -rf build
