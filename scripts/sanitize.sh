#!/usr/bin/env bash
# Builds everything with GCC's AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $1) and runs the C++ tests; any report fails the run.
# ./test does the same in its one build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
./scripts/build.sh "$dir" -DCMAKE_CXX_COMPILER=g++ -DQUORVANE_SANITIZE=ON
. scripts/sanitizer-env.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --timeout 900
