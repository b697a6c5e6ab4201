#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build for a bounded time each.
#
#   fuzz/run.sh BUILD_DIR SECONDS [PARALLEL [TARGET...]]
#
# Each target fuzz_<name> starts from fuzz/corpus/<name> and
# fuzz/regressions/<name>; new inputs go to BUILD_DIR/fuzz-work/<name>/corpus
# (the committed corpus is left alone), crashes, leaks and hangs to
# BUILD_DIR/fuzz-work/<name>/ as crash-*, leak-*, timeout-*, oom-*, and the log
# to BUILD_DIR/fuzz-work/<name>.log. PARALLEL targets run at a time
# (default 1). Inputs grow up to FUZZ_MAX_LEN bytes (default 65536, room
# for sub-scenes and containers nested past the readers' limits; libFuzzer
# would otherwise keep to a few kilobytes, the size of the largest seed).
# Fails when any target found something.
set -u
build=${1:?build dir}
seconds=${2:?seconds per target}
max_len=${FUZZ_MAX_LEN:-65536}
parallel=${3:-1}
shift 3 2>/dev/null || shift $#
root=$(cd "$(dirname "$0")/.." && pwd)
work="$build/fuzz-work"
mkdir -p "$work"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }

run_one() {
  local name=$1
  local dir="$work/$name"
  mkdir -p "$dir/corpus"
  local inputs=("$dir/corpus" "$root/fuzz/corpus/$name")
  [ -d "$root/fuzz/regressions/$name" ] && inputs+=("$root/fuzz/regressions/$name")
  echo "fuzz_$name: ${seconds}s, log $work/$name.log"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$dir/" "${inputs[@]}" >"$work/$name.log" 2>&1
  local rc=$?
  grep -E "^stat::number_of_executed_units" "$work/$name.log" | sed "s/^/fuzz_$name: /"
  if [ $rc -ne 0 ]; then
    echo "fuzz_$name FOUND A FAULT (exit $rc): $(ls "$dir" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | tr '\n' ' ')"
  fi
  return $rc
}
export -f run_one
export build seconds max_len work root

printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {}
