#!/usr/bin/env bash
# Explores with the fuzz targets by the clock (not part of ./test): each target
# FUZZ_SECONDS seconds (default 600) from its committed corpus and from what
# earlier explorations found (build-fuzz/corpus/<target>/, kept between runs).
#   scripts/fuzz-explore.sh                           every target, 10 minutes each
#   FUZZ_SECONDS=3600 scripts/fuzz-explore.sh fuzz_quorvane_file
# An input that breaks a property is left in build-fuzz/artifacts/<target>/:
# once the fault is mended, commit it into fuzz/corpus/<target>/ so that
# scripts/fuzz.sh (and ./test) runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-600}
. scripts/fuzz-build.sh

status=0
for target in "${targets[@]}"; do
  found=$dir/corpus/$target
  artifacts=$dir/artifacts/$target
  log=$dir/$target.explore.log
  mkdir -p "$found" "$artifacts"
  fuzz_options "$target" "$artifacts"
  echo "== $target ($seconds s)"
  # New inputs go into the first folder; the committed seeds are only read.
  if "$dir/fuzz/$target" "${options[@]}" -max_total_time="$seconds" "$found" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done )' "$log" || true
  else
    status=1
    fuzz_failed "$target" "$log" "$artifacts"
  fi
done
exit $status
