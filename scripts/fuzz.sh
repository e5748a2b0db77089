#!/usr/bin/env bash
# The fuzz targets as ./test runs them: each one a fixed number of inputs
# (its own below, 5 to 30 seconds on a quiet machine, or FUZZ_RUNS for all)
# mutated from its committed corpus (fuzz/corpus/<target>/)
# with a fixed seed (FUZZ_SEED, default 1), so that one commit gives one
# verdict on any machine and under any load. Fails on a crash, a broken
# property, a hang, a leak or running out of memory; the input of a failure is
# in build-fuzz/artifacts/<target>/ (add it to the corpus once mended: an input
# that broke a property stays there).
#   scripts/fuzz.sh                        every target
#   scripts/fuzz.sh fuzz_json_import       some targets only
# Longer exploration, by the clock: scripts/fuzz-explore.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${FUZZ_SEED:-1}
. scripts/fuzz-build.sh

# The inputs of each target: the slower ones (every accepted file makes pages) get fewer.
runs_of() {
  if [ -n "${FUZZ_RUNS:-}" ]; then echo "$FUZZ_RUNS"; return; fi
  case $1 in
    fuzz_puzzle_file | fuzz_quorvane_file) echo 60000 ;;
    fuzz_deployment_settings) echo 3000 ;;
    *) echo 20000 ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  artifacts=$dir/artifacts/$target
  log=$dir/$target.log
  mkdir -p "$artifacts"
  fuzz_options "$target" "$artifacts"
  # What the run finds goes into a folder of its own, new each time: the next
  # run starts again from the committed corpus alone.
  found=$(mktemp -d)
  runs=$(runs_of "$target")
  echo "== $target ($runs entrées, graine $seed)"
  if "$dir/fuzz/$target" "${options[@]}" -seed="$seed" -runs="$runs" "$found" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done )' "$log" || true
  else
    status=1
    fuzz_failed "$target" "$log" "$artifacts"
  fi
  rm -rf "$found"
done
exit $status
