# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench screenshot install clean \
	check-deps checks-build sanitize fuzz fuzz-seeds

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/pennyloft

# Tests run headless, in a fixed locale, each with its own temporary HOME (see tests/CMakeLists.txt).
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

# Medians of five runs; the window's benchmarks run offscreen.
BENCH_FLAGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench: build
	$(BUILD_DIR)/benchmarks/pennyloft_bench $(BENCH_FLAGS)
	$(BUILD_DIR)/benchmarks/pennyloft_bench_window $(BENCH_FLAGS)

screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/pennyloft_screenshot main-window.png

install: build
	cmake --install $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(CHECKS_DIR)

# --- Sanitizers and fuzzing (run by .ci/run) ----------------------------------------------------
# One clang build, apart from the one above, serves both: everything carries ASan, UBSan (any
# undefined behaviour stops the program like a memory error does) and libFuzzer's coverage
# counters, and the fuzz targets link libFuzzer itself. Built once, it costs half the time.
CHECKS_DIR ?= build-checks
FUZZ_SECONDS ?= 30
CHECKS_CXX_FLAGS = -O1 -gline-tables-only -fno-omit-frame-pointer \
	-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all

check-deps:
	@scripts/install-deps.sh --checks

checks-build: check-deps
	cmake -S . -B $(CHECKS_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=None -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DPENNYLOFT_FUZZ=ON \
		-DCMAKE_CXX_FLAGS="$(CHECKS_CXX_FLAGS)"
	cmake --build $(CHECKS_DIR) -j $(JOBS)

# The whole test suite under ASan and UBSan; a report from any process fails it.
sanitize: checks-build
	scripts/run-sanitized-tests.sh $(CHECKS_DIR) $(JOBS)

# Runs each fuzz target for FUZZ_SECONDS over its seed corpus: make fuzz FUZZ_SECONDS=600
fuzz: checks-build
	fuzz/run-fuzzers $(CHECKS_DIR) $(FUZZ_SECONDS) $(JOBS)

# Writes the seed corpora anew with the program's own writers (fuzz/corpus is checked in).
fuzz-seeds: checks-build
	$(CHECKS_DIR)/fuzz/pennyloft_fuzz_seeds fuzz/corpus
