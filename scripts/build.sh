#!/usr/bin/env bash
# Configures and builds into build/ (or $1 with extra CMake options after it):
# everything, or only the targets that $QV_TARGETS names (space-separated).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
. scripts/ccache-env.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${qv_cmake_launcher[@]}" "$@" >/dev/null
targets=()
for target in ${QV_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
