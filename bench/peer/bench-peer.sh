#!/usr/bin/env bash
# Our benchmarks and the peer engine's matched scripts, run in turn (ours, peer, ours, peer...)
# on the same machine, printing ours / peer for each workload (below 1: ours is faster).
# Absolute figures drift with the machine's load; the ratio of neighbouring runs holds.
#   BUILD   our build directory (bench_core and bench_physics built in it)
#   PEER    the folder holding the peer's run.sh
#   ROUNDS  runs of each side per workload (the median ratio is printed)
set -euo pipefail
BUILD=${BUILD:-build/release}
PEER=${PEER:-../shared/peers/godot3}
ROUNDS=${ROUNDS:-3}
core="$BUILD/bench/core/bench_core"
physics="$BUILD/bench/physics/bench_physics"
for b in "$core" "$physics"; do
  [ -x "$b" ] || { echo "bench-peer: $b is missing (build with -DTVR_BENCH=ON)" >&2; exit 1; }
done
[ -x "$PEER/run.sh" ] || [ -f "$PEER/run.sh" ] || { echo "bench-peer: no run.sh in $PEER" >&2; exit 1; }

# ours: one google-benchmark counter of one benchmark
ours() {  # filter counter
  "$1" --benchmark_filter="$2" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; k=sys.argv[1]; v=b[0][k] if b and "error_occurred" not in b[0] else float("nan"); print(v*1e9 if k.startswith("ns_") else v)' "$3"
}
# peer: one key=value figure from the line run.sh prints for that workload
peer() {  # env... pattern key
  local pattern=$1 key=$2; shift 2
  env "$@" bash "$PEER/run.sh" | grep "$pattern" | sed -n "s/.*$key=\([0-9.]*\).*/\1/p" | head -1
}

printf '%-34s %12s %12s %8s  %s\n' workload ours peer ratio goal
compare() {  # label goal our-cmd... -- peer-args...
  local label=$1 goal=$2; shift 2
  local ratios=() o p
  for ((r = 0; r < ROUNDS; ++r)); do
    o=$(ours "${OURS[@]}")
    p=$(peer "${PEERARGS[@]}")
    ratios+=("$(python3 -c 'import sys; o,p=map(float,sys.argv[1:]); print(o/p if p>0 else float("nan"))' "$o" "${p:-0}")")
  done
  python3 - "$label" "$goal" "$o" "${p:-nan}" "${ratios[@]}" <<'PY'
import statistics, sys
label, goal, o, p = sys.argv[1:5]
ratios = sorted(float(x) for x in sys.argv[5:])
print(f"{label:34s} {float(o):12.1f} {float(p):12.1f} {statistics.median(ratios):8.2f}  {goal} (ratios {', '.join(f'{r:.2f}' for r in ratios)})")
PY
}

for n in 10000 40000 160000; do
  OURS=("$core" "BM_UpdatingComponentsAt/$n\$" ns_per_component)
  PEERARGS=("godot3 update" ns_per_node KIND=native N_UPDATE=$n N_PHYS=200)
  compare "update ns/component n=$n" "<= 0.5"
done
for n in 200 3200; do
  OURS=("$physics" "BM_CapsuleDrop/ours:0/n:$n/" mean_frame_us)
  PEERARGS=("godot3 physics-diag" step_us LAYOUT=peer N_UPDATE=100 N_PHYS=$n)
  compare "physics peer layout us/frame n=$n" "<= 0.6"
  # the first 100 measured frames, while both drops are still falling and landing (awake)
  OURS=("$physics" "BM_CapsuleDrop/ours:0/n:$n/" first100_frame_us)
  PEERARGS=("godot3 physics-diag" first100 LAYOUT=peer N_UPDATE=100 N_PHYS=$n)
  compare "physics peer layout first 100 n=$n" "(reported)"
  OURS=("$physics" "BM_CapsuleDrop/ours:1/n:$n/" mean_frame_us)
  PEERARGS=("godot3 physics-ourlayout" frame_us LAYOUT=ours N_UPDATE=100 N_PHYS=$n)
  compare "physics our layout us/frame n=$n" "(reported)"
done
