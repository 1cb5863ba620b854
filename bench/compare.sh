#!/usr/bin/env bash
# This build's benchmarks against an earlier commit's, so a slowdown is seen before it
# lands: builds COMMIT (any name git knows: a hash, main~3, a tag) in a temporary folder
# with the release preset, runs its whole suite and then this build's with the same
# arguments, each repeated (5 times unless a benchmark says otherwise), and prints every
# figure of both (medians: CPU time per iteration and each counter) with the ratio new/old.
# The load (uptime) is printed with each run: compare runs made under the same load.
# Usage: bench/compare.sh COMMIT [BENCHMARK ARGUMENTS, e.g. --benchmark_filter=Session]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/compare.sh COMMIT [BENCHMARK ARGUMENTS]" >&2; exit 2; }
commit=$1
shift
new=build/release/bench/ringside_bench
[ -x "$new" ] || { echo "compare: build this tree first (cmake --build build/release)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
git archive "$(git rev-parse --verify "$commit^{commit}")" | tar -x -C "$work/src"
echo "building $commit in $work/src" >&2
(cd "$work/src" && cmake --preset release >/dev/null && cmake --build build/release --target ringside_bench >/dev/null)
old="$work/src/build/release/bench/ringside_bench"
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
echo "old run, load $(uptime | sed 's/.*load average: //')" >&2
"$old" "${args[@]}" --benchmark_out="$work/old.json" --benchmark_out_format=json >/dev/null
echo "new run, load $(uptime | sed 's/.*load average: //')" >&2
"$new" "${args[@]}" --benchmark_out="$work/new.json" --benchmark_out_format=json >/dev/null
"$new" --compare "$work/old.json" "$work/new.json"
