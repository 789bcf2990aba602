# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench screenshot install clean \
	check-deps sanitize fuzz-build fuzz fuzz-seeds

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
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

# --- Sanitizers and fuzzing (run by .ci/run) ----------------------------------------------------
# Both builds use clang, whose libFuzzer, ASan and UBSan share one runtime, each in its own
# folder; any undefined behaviour stops the program like a memory error does.
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
SANITIZERS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
CHECK_CMAKE_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_BUILD_TYPE=None -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON

check-deps:
	@scripts/install-deps.sh --checks

# The whole test suite under ASan and UBSan; a report from any process fails it.
sanitize: check-deps
	cmake -S . -B $(SANITIZE_DIR) $(CHECK_CMAKE_FLAGS) \
		-DCMAKE_CXX_FLAGS="-O1 -gline-tables-only $(SANITIZERS)"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	scripts/run-sanitized-tests.sh $(SANITIZE_DIR) $(JOBS)

fuzz-build: check-deps
	cmake -S . -B $(FUZZ_DIR) $(CHECK_CMAKE_FLAGS) -DPENNYLOFT_FUZZ=ON \
		-DCMAKE_CXX_FLAGS="-O1 -gline-tables-only -fsanitize=fuzzer-no-link $(SANITIZERS)"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target pennyloft_fuzzers

# Runs each fuzz target for FUZZ_SECONDS over its seed corpus: make fuzz FUZZ_SECONDS=600
fuzz: fuzz-build
	fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

# Writes the seed corpora anew with the program's own writers (fuzz/corpus is checked in).
fuzz-seeds: fuzz-build
	$(FUZZ_DIR)/fuzz/pennyloft_fuzz_seeds fuzz/corpus
