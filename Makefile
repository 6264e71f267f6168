# The two commands: `make run` and `make test`. Both install what is missing first.
.PHONY: run test build deps asan clean soak

deps:
	@scripts/install-deps

build: deps
	@[ -f build/dev/build.ninja ] || cmake --preset dev >/dev/null
	cmake --build --preset dev

run: build
	@scripts/run-game

test: build
	ctest --preset dev
	@[ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

# The long monkey soak under AddressSanitizer and UBSan: frames per run (5 played runs, and
# SOAK_RECORDS runs on hostile records a fifth as long each), some millions in all.
SOAK_FRAMES ?= 250000
SOAK_RECORDS ?= 25
soak: deps
	@[ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
	cmake --build --preset asan --target test_reliability
	LUMI_SOAK_FRAMES=$(SOAK_FRAMES) LUMI_SOAK_RECORDS=$(SOAK_RECORDS) build/asan/tests/test_reliability --gtest_filter='Soak.*'

clean:
	rm -rf build

.PHONY: bench
bench: deps
	@[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
	cmake --build --preset release --target lumi_bench lumi_playthrough luminapo
	cd build/release && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./lumi_bench
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/lumi_playthrough
	@bench/idle-cost build/release/luminapo
	@bench/idle-cost build/release/luminapo --no-web-views
	@bench/web-memory build/release/luminapo
	@if cmake --build --preset release --target phone_browser >/dev/null 2>&1; then \
	  bench/browser-memory build/release/tests/webkit/phone_browser; \
	else echo "browser memory: left out (no WebKitGTK)"; fi
	@if command -v emcc >/dev/null && command -v chromium >/dev/null; then \
	  scripts/web-build build/web >/dev/null && scripts/web-build --plain build/web >/dev/null && bench/web-load; \
	else echo "browser rows skipped: no emscripten or Chromium (scripts/install-deps)"; fi

# The browser version: `make web` builds it into build/web/game/site (one folder of static
# files); `make web-serve` serves that folder on 127.0.0.1 and prints the address.
.PHONY: web web-serve
web: deps
	@scripts/web-build build/web

web-serve: web
	@scripts/web-serve build/web/game/site
