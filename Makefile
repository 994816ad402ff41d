# The two commands of the README: `make test` and `make run`. Both install what is missing first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Which test labels run under each sanitizer; later layers add theirs. Of the app, only the view
# models (Qt Core objects) run under ThreadSanitizer: the Qt Quick layers (presentation, di, e2e)
# go through Qt's own threads (the render loop, the QML engine's, the thread pool), which report
# races inside the uninstrumented Qt libraries and drown real findings.
ASAN_LABELS ?= util domain i18n data platform viewmodels presentation di e2e
TSAN_LABELS ?= util domain i18n data platform viewmodels

# The build settings of the README, taken from the environment of `make run` and `make test` (or
# its command line) into the configure step; set ones only, so a value given once stays in the
# build folder's cache. They never reach a file of the repository.
BUILD_SETTINGS := GEMINI_API_KEY OPENROUTER_API_KEY OPENVLM_BASE_URL PRICECHARTING_API_KEY \
  EBAY_APP_ID EBAY_CERT_ID FIREBASE_PROJECT_ID FIREBASE_WEB_API_KEY HTTP_LOGGING DEBUG_LOGGING \
  CAN_CHOOSE_RECOGNITION BUILD_CODE
# `$(call configure-preset,NAME)`: configures that preset with the settings that are set. The
# values are not echoed.
define configure-preset
settings=(); for name in $(BUILD_SETTINGS); do \
  if [ -n "$${!name+set}" ]; then settings+=("-D$$name=$${!name}"); fi; done; \
cmake --preset $(1) "$${settings[@]}" >/dev/null
endef

.PHONY: all deps configure build build-app test test-default test-asan test-tsan test-clang check-format check-layers check-qmllint run screenshots bench fuzz format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@$(call configure-preset,default)

build: configure
	@cmake --build --preset default -j $(JOBS)

# What the window needs: the app, the modules it loads and the catalog; tests and benchmarks are
# built by `make test`.
build-app: configure
	@cmake --build --preset default -j $(JOBS) --target cartavo cartavo_catalog

test: deps check-format check-layers test-default test-asan test-tsan test-clang
	@echo "make test: all checks and tests passed"

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	@$(call configure-preset,asan)
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -L '$(subst $(eval) ,|,$(ASAN_LABELS))'

test-tsan: deps
	@$(call configure-preset,tsan)
	@cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) -L '$(subst $(eval) ,|,$(TSAN_LABELS))'

# The util layer built and tested with clang as well, so the core stays portable across compilers.
test-clang: deps
	@$(call configure-preset,clang)
	@cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

check-format: deps
	@scripts/check-format

check-layers:
	@scripts/check-layers

# qmllint over the QML module; also CTest's cartavo_qmllint, so test-default runs it.
check-qmllint: build
	@scripts/check-qmllint

format: deps
	@scripts/check-format --fix

bench: build
	@for b in build/default/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Not part of `make test`: ten minutes of libFuzzer over the archive reader and the photo readers
# (FUZZ_SECONDS), all at once.
fuzz: deps
	@scripts/fuzz

run: build-app
	build/default/host/cartavo

# The screenshots of docs/screenshots (scripts/screenshots).
screenshots: build
	@scripts/screenshots

clean:
	rm -rf build
