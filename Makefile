# The two commands of the README: `make test` and `make run`. Both install what is missing first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Which test labels run under each sanitizer; later layers add theirs.
ASAN_LABELS ?= util domain i18n data platform
TSAN_LABELS ?= util domain i18n data platform

.PHONY: all deps configure build test test-default test-asan test-tsan test-clang check-format check-layers run bench fuzz format clean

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

# Fuzzes the JSON reader for FUZZ_SECONDS; on demand, no part of `make test`. New inputs collect in
# build/fuzz/corpus, which is never committed.
FUZZ_SECONDS ?= 300
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p build/fuzz/corpus/json
	build/fuzz/tests/fuzz/json_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	  -artifact_prefix=build/fuzz/ -dict=tests/fuzz/json.dict build/fuzz/corpus/json tests/fuzz/corpus/json

check-format: deps
	@scripts/check-format

check-layers:
	@scripts/check-layers

format: deps
	@scripts/check-format --fix

bench: build
	@for b in build/default/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

run: build
	@if [ -x build/default/host/cartavo ]; then build/default/host/cartavo; \
	else echo "make run: the app is not built yet; 'make test' builds and tests what exists"; exit 1; fi

clean:
	rm -rf build
