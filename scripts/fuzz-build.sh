# Sourced by scripts/fuzz.sh and scripts/fuzz-explore.sh: the list of targets
# (all of them, or those named as arguments), their build (clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer, into $FUZZ_BUILD or
# build-fuzz/), the sanitizers' settings and libFuzzer's common options.
dir=${FUZZ_BUILD:-build-fuzz}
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
# Qt hashes with a seed drawn at each start unless told otherwise: fixed, the
# paths an input takes, and so the inputs a run makes, are the same each time.
export QT_HASH_SEED=0

# Options of every run; fuzz_options TARGET ARTIFACTS adds the target's own.
fuzz_options() {
  options=(
    -timeout=60           # one input slower than this is a hang
    -rss_limit_mb=2048    # more memory than this is an out-of-memory
    -malloc_limit_mb=1024 # so is one allocation this large
    -detect_leaks=1
    -print_final_stats=1
    -artifact_prefix="$2/"
  )
  if [ -f "fuzz/dict/$1.dict" ]; then options+=(-dict="fuzz/dict/$1.dict"); fi
}

# fuzz_failed TARGET LOG ARTIFACTS: says where the failing input is.
fuzz_failed() {
  tail -n 60 "$2"
  echo "$1 : échec ; l'entrée fautive est dans $3/ (journal : $2)." >&2
  echo "Une fois la faute réparée, ajoutez cette entrée à fuzz/corpus/$1/ : elle y reste." >&2
}
