#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build one after the other, each for a set time, and prints
# per harness the runs, executions per second, coverage and findings.
#
#   scripts/run-fuzzers.sh BUILD_DIR [NAME...]
#
# FUZZ_SECONDS (default 60) is each harness's time; FUZZ_TIMEOUT (default 2) the seconds one input
# may take before it counts as a finding, so that a reader that is not linear in its input shows up;
# FUZZ_MAX_LEN (default 32768) the largest input tried. The corpus grows in BUILD_DIR/corpus/NAME
# from one run to the next; an input that found a fault is left in BUILD_DIR/findings/NAME/, to be
# mended and then kept in fuzz/regressions/NAME/.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: run-fuzzers.sh BUILD_DIR [NAME...]}
shift
seconds=${FUZZ_SECONDS:-60}
timeout=${FUZZ_TIMEOUT:-2}
max_len=${FUZZ_MAX_LEN:-32768}
manifest="$build/fuzz/fuzzers.list"
[ -f "$manifest" ] || { echo "no fuzz build in $build" >&2; exit 2; }
shopt -s globstar nullglob

summary=()
failed=0
while IFS=$'\t' read -r name binary dict seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings" "$build/logs"
  # The corpus starts from the harness's seeds and the project's own files of the kind.
  for seed in fuzz/seeds/"$name"/* $seeds; do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/$(echo "$seed" | tr '/' '_')"
  done
  options=(-max_total_time="$seconds" -timeout="$timeout" -max_len="$max_len" -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$findings/")
  [ "$dict" != "-" ] && options+=(-dict="$dict")
  log="$build/logs/$name.log"
  regressions=()
  [ -d "fuzz/regressions/$name" ] && regressions=("fuzz/regressions/$name")
  echo "== $name: $seconds s"
  nice -n 10 "$binary" "${options[@]}" "$corpus" "${regressions[@]}" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
    failed=1
    grep -m1 -E 'ERROR: |property broken|SUMMARY' "$log" | sed 's/^/   /'
  fi
  summary+=("$(printf '%-10s %12s runs %8s exec/s  %-22s %s finding(s)' "$name" "${runs:-?}" "${speed:-?}" "${coverage:-cov: ?}" "$found")")
done <"$manifest"

echo
echo "harness          runs   executions/s  coverage (edges, features)  findings"
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ] || echo "findings are in $build/findings/; logs in $build/logs/"
exit "$failed"
