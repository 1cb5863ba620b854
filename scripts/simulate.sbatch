#!/usr/bin/env bash
# The economy simulator on a Slurm cluster: `sbatch scripts/simulate.sbatch` from the
# source tree (after a build with MPI), or copy it and change the figures below.
# One rank per node, bound to that node's cores: each rank plays its share of the sessions
# on one thread per core it was given, and rank 0 writes the report (the same as one
# process with the same seed and sessions would). A rank per core works as well
# (--ntasks-per-node=CORES --cpus-per-task=1: one thread each).
# A rank that dies ends the job (--kill-on-bad-exit), and its error names it.
#SBATCH --job-name=ringside-simulate
#SBATCH --nodes=4
#SBATCH --ntasks-per-node=1
#SBATCH --cpus-per-task=16
#SBATCH --time=02:00:00
#SBATCH --output=simulate-%j.log
set -euo pipefail
ringside="${RINGSIDE:-build/release/ringside}"
sessions="${SESSIONS:-10000000}"
seed="${SEED:-1}"
policy="${POLICY:-content/sim/default_policy.json}"

# srun does not take --cpus-per-task from the batch job's options on every Slurm: pass it.
srun --mpi=pmix --kill-on-bad-exit=1 --cpus-per-task="$SLURM_CPUS_PER_TASK" --cpu-bind=cores \
  "$ringside" simulate --sessions "$sessions" --seed "$seed" --policy "$policy" \
  --json >"simulate-$SLURM_JOB_ID.json"
