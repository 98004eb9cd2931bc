#!/usr/bin/env bash
# Start-up and idle cost of the game's window against a bare SDL2 + SDL_ttf window, on a
# virtual X display:
#   - time from start to the first frame on screen (both programs log it when
#     KOROKUJI_LOG_FIRST_FRAME is set; the run is `--frames 1`),
#   - peak resident memory of that run,
#   - CPU used over 10 s while the screen stands still.
# Goals: first frame within 1.5x the baseline, peak memory within 2x, idle CPU near zero.
#
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build with the window backend (default: build); needs app/korokuji and
#              bench/baseline_window
#   RUNS       timed runs of each program after one warm-up (default: 7)
# Environment: STARTUP_SCENE (the game's scene for the first-frame runs; default: its own start),
#              IDLE_SCENE (a scene that stands still; default: Demo), IDLE_SECONDS (default: 10).
set -euo pipefail

build=${1:-build}
runs=${2:-7}
game="$build/app/korokuji"
baseline="$build/bench/baseline_window"
for exe in "$game" "$baseline"; do
    if [[ ! -x "$exe" ]]; then
        echo "startup.sh: $exe is missing; build with -DKOROKUJI_WITH_SDL=ON -DKOROKUJI_BENCH=ON" >&2
        exit 2
    fi
done
command -v xvfb-run >/dev/null || { echo "startup.sh: xvfb-run is needed" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # no sound card needed, same for every run
export SDL_VIDEODRIVER=x11
unset SDL_RENDER_DRIVER KOROKUJI_RENDERER  # the game chooses its renderer as it would

startScene=()
[[ -n "${STARTUP_SCENE:-}" ]] && startScene=(--scene "$STARTUP_SCENE")
gameArgs=(--data-dir "$data" --seed 1)

xvfb-run -a -s "-screen 0 720x1280x24" python3 - "$runs" "${IDLE_SECONDS:-10}" \
    "$baseline" "$game" "${gameArgs[*]}" "${startScene[*]:-}" "${IDLE_SCENE:-Demo}" <<'PY'
import os, signal, statistics, subprocess, sys, time

runs, idle_seconds = int(sys.argv[1]), float(sys.argv[2])
baseline, game, game_args, start_scene, idle_scene = sys.argv[3:8]
programs = {
    "baseline": ([baseline], []),
    "game": ([game] + game_args.split(), start_scene.split()),
}

def run_once(cmd):
    """Time from start to the first drawn frame (ms) and peak RSS of the run (MiB)."""
    env = dict(os.environ, KOROKUJI_LOG_FIRST_FRAME="1")
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    first = None
    for line in proc.stderr:  # both programs log "first frame drawn" once it is on screen
        if first is None and b"first frame drawn" in line:
            first = time.perf_counter() - start
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0 or first is None:
        sys.exit(f"startup.sh: {' '.join(cmd)} failed ({status}) or drew nothing")
    return first * 1000, usage.ru_maxrss / 1024

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

def idle_cpu(cmd):
    """Per cent of one core used over idle_seconds on a still screen, after 3 s to settle."""
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(3)
        if proc.poll() is not None:
            sys.exit(f"startup.sh: {' '.join(cmd)} ended early")
        before = cpu_seconds(proc.pid)
        time.sleep(idle_seconds)
        used = cpu_seconds(proc.pid) - before
    finally:
        proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return 100 * used / idle_seconds

results = {}
for name, (cmd, scene) in programs.items():
    first = cmd + scene + ["--frames", "1"]
    run_once(first)  # warm-up: caches, fonts, the settings file
    samples = [run_once(first) for _ in range(runs)]
    times = [t for t, _ in samples]
    rss = [r for _, r in samples]
    idle = idle_cpu(cmd + (["--scene", idle_scene] if name == "game" else []))
    results[name] = (statistics.median(times), min(times), max(rss), idle)
    print(f"{name:9s} first frame median {results[name][0]:7.1f} ms (best {results[name][1]:6.1f})"
          f"   peak RSS {results[name][2]:6.1f} MiB   idle CPU {idle:5.2f} %")

b, g = results["baseline"], results["game"]
time_ratio, rss_ratio = g[0] / b[0], g[2] / b[2]
print(f"ratios    first frame {time_ratio:.2f}x (goal <= 1.5x)   peak RSS {rss_ratio:.2f}x (goal <= 2x)"
      f"   game idle CPU {g[3]:.2f} % (goal: near 0)")
ok = time_ratio <= 1.5 and rss_ratio <= 2 and g[3] < 2
print("goals met" if ok else "goals NOT met")
sys.exit(0 if ok else 1)
PY
