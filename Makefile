# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench screenshot install clean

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
	rm -rf $(BUILD_DIR)
