# The two commands of the README: `make test` and `make run`. Both install what is missing first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Which test labels run under each sanitizer; later layers add theirs. The Qt Quick layers
# (presentation, di, e2e) stay out of ThreadSanitizer: Qt's own threads (the render loop, the QML
# engine's) report races inside the uninstrumented Qt libraries, which drown real findings.
ASAN_LABELS ?= util domain i18n data platform presentation di e2e
TSAN_LABELS ?= util domain i18n data platform

.PHONY: all deps configure build test test-default test-asan test-tsan test-clang check-format check-layers run screenshots bench fuzz format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

test: deps check-format check-layers test-default test-asan test-tsan test-clang
	@echo "make test: all checks and tests passed"

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -L '$(subst $(eval) ,|,$(ASAN_LABELS))'

test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) -L '$(subst $(eval) ,|,$(TSAN_LABELS))'

# The util layer built and tested with clang as well, so the core stays portable across compilers.
test-clang: deps
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

check-format: deps
	@scripts/check-format

check-layers:
	@scripts/check-layers

format: deps
	@scripts/check-format --fix

bench: build
	@for b in build/default/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Not part of `make test`: ten minutes of libFuzzer over the archive reader and the photo readers
# (FUZZ_SECONDS), all at once.
fuzz: deps
	@scripts/fuzz

run: build
	build/default/host/cartavo

# The screenshots of docs/screenshots (scripts/screenshots).
screenshots: build
	@scripts/screenshots

clean:
	rm -rf build
