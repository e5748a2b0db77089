#!/usr/bin/env bash
# Builds the C++ tests with GCC's AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $1) and runs them; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}

. scripts/ccache-env.sh
cmake -S . -B "$dir" -G Ninja "${qv_cmake_launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=g++ -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)"

# Leaks are reported at exit; the suppression file lists those that belong to
# the system libraries under Qt, never to this program.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --timeout 900
