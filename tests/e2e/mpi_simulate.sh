#!/usr/bin/env bash
# `ringside simulate` under mpirun: three ranks print byte for byte the report of one process
# on one thread (two policies side by side, so two runs in a row); a rank that dies midway
# ends the run with an error naming it and no report, whether the launcher ends the job
# itself or lets the other ranks run on. Rank 0 says the threads each rank plays on.
# Usage: mpi_simulate.sh RINGSIDE MPIRUN
set -euo pipefail
ringside="$1"
mpirun=("$2" --oversubscribe)
if [ "$(id -u)" -eq 0 ]; then
  export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi
# Open MPI keeps some of what it allocates until the process ends: under LeakSanitizer (CI's
# ASan build) that is not ours to report. One process alone is still checked.
mpi_env=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo '{"sessionSeconds": 30, "videoWatchProbability": 1}' >"$dir/a.json"
echo '{"sessionSeconds": 0.01}' >"$dir/b.json"
run=(simulate --sessions 5 --seed 3 --compare "$dir/a.json" "$dir/b.json" --json)
dying=(simulate --sessions 3 --seed 3 --policy "$dir/b.json" --json --kill-rank 2)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$ringside" "${run[@]}" --jobs 1 >"$dir/one.json"
"${mpi_env[@]}" "${mpirun[@]}" -np 3 "$ringside" "${run[@]}" --jobs 2 >"$dir/three.json" 2>"$dir/three.err"
cmp "$dir/one.json" "$dir/three.json" || fail "three ranks differ from one process"
grep -q '"Sessions"' "$dir/one.json" || fail "no report"
grep -q "^ringside simulate: 3 ranks of 2 threads each (6 in all)$" "$dir/three.err" ||
  fail "the threads per rank are not said: $(cat "$dir/three.err")"

# Unbound ranks share the node's cores: each takes a third of them (at least one).
"${mpi_env[@]}" "${mpirun[@]}" --bind-to none -np 3 "$ringside" "${run[@]}" >"$dir/shared.json" \
  2>"$dir/shared.err"
cmp "$dir/one.json" "$dir/shared.json" || fail "ranks on their default threads differ"
share=$((($(nproc) * 2 + 3) / 6))
[ "$share" -ge 1 ] || share=1
grep -q "^ringside simulate: 3 ranks of $share threads\? each" "$dir/shared.err" ||
  fail "unbound ranks do not take a third of the cores each: $(cat "$dir/shared.err")"

# The launcher ends the job and names the rank.
if "${mpi_env[@]}" "${mpirun[@]}" -np 3 "$ringside" "${dying[@]}" >"$dir/killed.json" \
  2>"$dir/killed.err"; then
  fail "a run with a dead rank succeeded"
fi
[ ! -s "$dir/killed.json" ] || fail "a run with a dead rank printed a report"
grep -q "rank 2" "$dir/killed.err" || fail "the dead rank is not named: $(cat "$dir/killed.err")"

# A launcher that lets the others run on: rank 0 notices the silence and names the rank.
if "${mpi_env[@]}" "${mpirun[@]}" --mca orte_abort_on_non_zero_status 0 -np 3 "$ringside" "${dying[@]}" \
  --rank-timeout 2 >"$dir/silent.json" 2>"$dir/silent.err"; then
  fail "a run with a silent rank succeeded"
fi
[ ! -s "$dir/silent.json" ] || fail "a run with a silent rank printed a report"
grep -q "ringside simulate: rank 2 of 3 (on .*) has not been heard from" "$dir/silent.err" ||
  fail "the silent rank is not named: $(cat "$dir/silent.err")"
echo "ok"
