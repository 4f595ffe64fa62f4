#!/usr/bin/env bash
# Executions per second of the libFuzzer binaries (`make fuzz` first), each run for the same time on a
# copy of its seed corpus with a fixed seed, one after another so that they do not compete:
#   bench/fuzz_exec_rate.sh [seconds] [name...]     e.g. bench/fuzz_exec_rate.sh 60 delta_messages codec
# A name with one binary per family (delta_messages) gets the seconds split over its families, and
# its line gives the executions of all of them together: what one worker does in that time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bin=build-fuzz/fuzz
[ -d "$bin" ] || { echo "no $bin: run make fuzz first" >&2; exit 1; }
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run <binary> <corpus> <seconds>: prints the executions
run() {
  rm -rf "$work/corpus"
  cp -r "$2" "$work/corpus"
  "$1" -seed=1 -max_total_time="$3" -print_final_stats=1 "$work/corpus" > "$work/log" 2>&1 || true
  awk '/stat::number_of_executed_units/ {print $2}' "$work/log"
}

printf '%-22s %12s %10s\n' target executions exec/s
for name in "${names[@]}"; do
  if [ -x "$bin/fuzz_$name" ]; then
    total=$(run "$bin/fuzz_$name" "fuzz/corpus/$name" "$seconds")
  else
    families=()
    for d in "fuzz/corpus/$name"/*/; do
      [ -x "$bin/fuzz_${name}_$(basename "$d")" ] && families+=("$(basename "$d")")
    done
    [ ${#families[@]} -gt 0 ] || { echo "no binary for $name" >&2; continue; }
    share=$(( seconds / ${#families[@]} ))
    [ "$share" -gt 0 ] || share=1
    total=0
    for f in "${families[@]}"; do
      n=$(run "$bin/fuzz_${name}_$f" "fuzz/corpus/$name/$f" "$share")
      total=$(( total + ${n:-0} ))
    done
  fi
  printf '%-22s %12s %10s\n' "$name" "${total:-0}" "$(( ${total:-0} / seconds ))"
done
