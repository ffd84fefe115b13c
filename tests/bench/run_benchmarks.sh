#!/usr/bin/env bash
# Runs every benchmark of a build several times and prints the CPU time of each (median, min, max
# over the repetitions) beside the goal it has. CPU time, not wall time: other builds may share the
# machine. Usage: tests/bench/run_benchmarks.sh BUILD_DIR [REPETITIONS] [FILTER_REGEX]
set -euo pipefail
BUILD=$(cd "${1:?usage: run_benchmarks.sh BUILD_DIR [REPETITIONS] [FILTER]}" && pwd)
REPS=${2:-5}
FILTER=${3:-.}
source "$(dirname "$0")/../support/scratch_dir.sh"
OUT=$(scratch_dir bench)
trap 'rm -rf "$OUT"' EXIT

cmake --build "$BUILD" --target benchmarks -j2 >/dev/null
# The benchmarks read the generated data relative to the build directory.
cd "$BUILD"
for bench in tests/*_bench; do
    name=$(basename "$bench")
    # An executable that the filter leaves without benchmarks says so and writes nothing.
    "$bench" --benchmark_filter="$FILTER" --benchmark_repetitions="$REPS" \
        --benchmark_out="$OUT/$name.json" --benchmark_out_format=json >"$OUT/$name.txt" 2>&1 ||
        { cat "$OUT/$name.txt"; exit 1; }
done

python3 - "$OUT" <<'EOF'
import json, pathlib, statistics, sys

# Goals by benchmark name prefix, in microseconds of CPU time.
GOALS = {
    "OneTick": 50.0,
    "OneFrame": 3000.0,
    "ScaleFrame/scale:3": 3000.0,
    "LoadLevel": 5000.0,
    "LoadShippedLevel": 5000.0,
    "FloodFill4096x4096": 2e6,
    "LevelsScreen10000Small": 1e5,
    "LevelsScreen300Large": 1e5,
    "RecordTicks": 1.0,
    "VerifyStoredRuns": 2e6,
    "EditorFrameZoomedOut": 3000.0,
    "GhostFrame": 100.0,
}
SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

print(f"{'benchmark':<34} {'CPU median':>12} {'min':>10} {'max':>10}  goal      label")
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    text = path.read_text()
    if not text.strip():
        continue  # the filter matched nothing in this executable
    runs = {}
    labels = {}
    for b in json.loads(text)["benchmarks"]:
        if b.get("run_type") != "iteration" or "error_message" in b:
            continue
        us = b["cpu_time"] * SCALE[b["time_unit"]]
        runs.setdefault(b["run_name"], []).append(us)
        labels[b["run_name"]] = b.get("label", "")
    print(f"[{path.stem}]")
    for name, times in runs.items():
        goal = next((g for prefix, g in GOALS.items() if prefix in (name, name.split("/")[0])), None)
        median = statistics.median(times)
        verdict = "" if goal is None else (f"<{goal:g} ok" if median < goal else f"<{goal:g} MISS")
        print(f"  {name:<32} {median:>10.1f}us {min(times):>8.1f}us {max(times):>8.1f}us  {verdict:<9} {labels[name]}")
EOF
