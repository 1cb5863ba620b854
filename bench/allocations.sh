#!/bin/sh
# Where measured frames allocate: runs benchmarks with RINGSIDE_TRACE_ALLOCATIONS set (the
# frame benchmarks then write each allocation of a measured frame, on any thread, as one
# line of return addresses) and prints each call path, most frequent first, as addr2line
# names it (allocator and standard library frames left out). A build with debug lines
# (preset ci) names the lines too.
# Usage: bench/allocations.sh [BENCHMARK_FILTER] [RINGSIDE_BENCH_BINARY] [FRAMES_SHOWN]
set -eu
filter=${1:-BM_MainMenuFrame|BM_BattleFrame}
bin=$(realpath "${2:-build/release/bench/ringside_bench}")
depth=${3:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RINGSIDE_TRACE_ALLOCATIONS=1 "$bin" --benchmark_filter="$filter" 2>"$work/trace" >/dev/null
grep '^allocation' "$work/trace" >"$work/stacks" || true
echo "$(wc -l <"$work/stacks") allocations in the measured frames of $filter (all repetitions)"
[ -s "$work/stacks" ] || exit 0

# Return addresses point after their call: one byte back names the call's own line.
tr ' ' '\n' <"$work/stacks" | grep '^+0x' | sort -u >"$work/addresses"
while read -r a; do printf '0x%x\n' $((${a#+} - 1)); done <"$work/addresses" >"$work/calls"
addr2line -f -C -i -a -e "$bin" <"$work/calls" >"$work/names"

# One record a line (frames joined by \001) to sort by count, then one frame a line.
awk -v depth="$depth" '
  FILENAME ~ /addresses$/ { order[FNR] = $1; next }
  FILENAME ~ /names$/ {
    if ($0 ~ /^0x/) { current = order[++seen]; next }
    fn = $0; getline where; sub(/.*\//, "", where)
    if (fn ~ /^(std::|__gnu_cxx::|__invoke|_M_|function<|operator new|malloc|calloc|realloc|void std::|\(anonymous namespace\)::Count|Count$)/) next
    if (fn ~ /^nlohmann::.*(basic_json|json_ref|external_constructor|to_json)/) next
    name[current] = name[current] "\001      " substr(fn, 1, 110) " @" where
    next
  }
  {
    key = ""; n = 0
    for (i = 2; i <= NF && n < depth; ++i) if ($i in name) { key = key "\001  " substr(name[$i], 7); ++n }
    count[key]++
  }
  END { for (k in count) printf "%d%s\001\n", count[k], k }
' "$work/addresses" "$work/names" "$work/stacks" | sort -rn | tr '\001' '\n'
