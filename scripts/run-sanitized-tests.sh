#!/usr/bin/env bash
# Runs the test suite of a sanitizer build. Every ASan, LeakSanitizer and UBSan report, also one
# from a child process whose failure a test expects, goes to a log file; any log fails the run.
# Usage: scripts/run-sanitized-tests.sh <build folder> <jobs>
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=$2
logs="$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"

status=0
(
    cd "$build"
    export ASAN_OPTIONS="log_path=$logs/asan:halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    export UBSAN_OPTIONS="log_path=$logs/ubsan:halt_on_error=1:print_stacktrace=1"
    export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
    ctest --output-on-failure -j "$jobs" --timeout 600
) || status=$?

if compgen -G "$logs/*" > /dev/null; then
    for report in "$logs"/*; do
        echo "=== $report"
        cat "$report"
    done
    echo "Sanitizer reports found: the run fails." >&2
    exit 1
fi
exit "$status"
