#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each one for FUZZ_SECONDS (default 20) seconds.
# Fails on a crash, a broken property, a hang, a leak or running out of memory.
#   scripts/fuzz.sh                        every target, 20 seconds each
#   FUZZ_SECONDS=600 scripts/fuzz.sh       a longer run
#   scripts/fuzz.sh fuzz_json_import       some targets only
# The committed seeds are in fuzz/corpus/<target>/; what a run discovers is
# kept in build-fuzz/corpus/<target>/ and the input of a failure in
# build-fuzz/artifacts/<target>/ (copy it into fuzz/corpus/<target>/ once mended).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(fuzz_puzzle_file fuzz_choice_file fuzz_market_file fuzz_path_file fuzz_json_import fuzz_deployment_settings
           fuzz_teacher_text fuzz_quorvane_file)
fi

. scripts/ccache-env.sh
cmake -S . -B "$dir" -G Ninja "${qv_cmake_launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVANE_FUZZ=ON -DQUORVANE_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for target in "${targets[@]}"; do
  seeds=fuzz/corpus/$target
  found=$dir/corpus/$target
  artifacts=$dir/artifacts/$target
  mkdir -p "$found" "$artifacts"
  options=(
    -max_total_time="$seconds" # the whole run
    -timeout=10                # one input slower than this is a hang
    -rss_limit_mb=2048         # more memory than this is an out-of-memory
    -malloc_limit_mb=1024      # so is one allocation this large
    -detect_leaks=1
    -print_final_stats=1
    -artifact_prefix="$artifacts/"
  )
  [ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")
  echo "== $target ($seconds s)"
  # New inputs go into the first folder; the committed seeds are only read.
  if "$dir/fuzz/$target" "${options[@]}" "$found" "$seeds" >"$dir/$target.log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done )' "$dir/$target.log" || true
  else
    status=1
    tail -n 60 "$dir/$target.log"
    echo "$target : échec ; l'entrée fautive est dans $artifacts/ (journal : $dir/$target.log)" >&2
  fi
done
exit $status
