#!/usr/bin/env bash
# Runs each fuzz target for a while: run-fuzz.sh SECONDS TARGET...
# New inputs go to build/fuzz/corpus/<target> (the seeds in fuzz/corpus/<target> are only read);
# a crash, leak or timeout stops that target, leaves its input in build/fuzz/crashes/<target>/ and
# makes the whole run fail after the other targets have run.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="$1"
shift
bin=build/fuzz/fuzz
out=build/fuzz
mkdir -p "$out/logs"
# The targets rewrite a content file for every input: in memory when the machine has /dev/shm.
scratch="$PWD/$out/tmp"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch="/dev/shm/munchlane-fuzz-$(id -u)-$$"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "$@"; do
  mkdir -p "$out/corpus/$target" "$out/crashes/$target"
  log="$out/logs/$target.log"
  MUNCHLANE_FUZZ_SCRATCH="$scratch" "$bin/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="fuzz/dict/$target.dict" -artifact_prefix="$out/crashes/$target/" \
    "$out/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $target: ${runs:-?} runs in ${took:-$seconds} s, no fault"
  else
    failed+=("$target")
    echo "fuzz: $target FAILED (exit $status), log $log"
    grep -E "^==[0-9]+==ERROR|^SUMMARY|runtime error|Test unit written to|ALARM|out-of-memory|deadly signal" "$log" | head -8
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}; the inputs are in $out/crashes/<target>/"
  exit 1
fi
