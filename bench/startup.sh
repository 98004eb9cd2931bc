#!/usr/bin/env bash
# The cost of the game's window against bare SDL programs, every figure in one run, on a virtual
# X display with the software renderer. Each round runs every measurement once, game and
# baseline one after the other, so both sides see the same machine load; the table gives the
# median of the rounds with their min–max.
#
#   first frame         start to the first frame on screen (both programs log it when
#                       KOROKUJI_LOG_FIRST_FRAME is set; `--frames 1`), warm, and cold (an empty
#                       picture cache and a fresh data folder), against a bare SDL2 + SDL_ttf
#                       window (bench/baseline_window)
#   RSS first frame     peak resident memory of that run
#   RSS settled         peak resident memory after SETTLE_SECONDS on each screen (a 5 × 7 exchange
#                       board for the puzzle), against the bare window after as long
#   shared libraries    how many shared libraries the first screen has mapped once settled
#   frame CPU           CPU per fully drawn frame of the 5 × 7 exchange board in a 648 × 1150
#                       window, against a raw SDL program copying the same quads
#                       (bench/frame_cost), and per frame where only the clock changed
#   clock CPU           per cent of a core over IDLE_SECONDS while the puzzle clock runs, of
#                       the whole process and of its main thread (the frame loop; the rest is
#                       mostly the sound thread decoding the music), and the main thread's
#                       wake-ups per second
#   untouched CPU       per cent of a core (the process, and its frame loop alone), and wake-ups
#                       of the main thread per second, over
#                       IDLE_SECONDS on each screen a player can leave untouched (its
#                       decorations drifting on; the win panel of the 5 × 7 board once its
#                       effects have ended), against the bare window left alone; and on the title
#                       and select screens (STILL_SCENES) the frames drawn a second, pixels and
#                       CPU per drawn frame of 60 s simulated at the main loop's pace
#                       (bench/frame_cost still)
#   runtime scaling     ns per object and frame of the headless runtime at 100, 1k and 30k
#                       objects with tweens (bench/runtime_bench), the sizes run in a shuffled
#                       order ROUNDS times, so a change of machine load falls on every size alike;
#                       the growth is that of the medians
#
# usage: bench/startup.sh [BUILD_DIR] [ROUNDS]
#   BUILD_DIR  a Release build with the window backend and the benchmarks (default: build-release)
#   ROUNDS     rounds after one warm-up (default: 7)
# Environment: SETTLE_SECONDS (5), IDLE_SECONDS (10), SCENES (screens whose settled memory is
#              read; default: every one of Title Select Puzzle HowTo Opening the game knows),
#              STILL_SCENES (screens left untouched; default Title Select), FIGURES ("all", or
#              "start" for the start-up rows alone: first frames and memory).
set -euo pipefail

build=${1:-build-release}
rounds=${2:-7}
for exe in app/korokuji bench/baseline_window bench/frame_cost bench/runtime_bench; do
    if [[ ! -x "$build/$exe" ]]; then
        echo "startup.sh: $build/$exe is missing; build with -DKOROKUJI_WITH_SDL=ON -DKOROKUJI_BENCH=ON" >&2
        exit 2
    fi
done
command -v xvfb-run >/dev/null || { echo "startup.sh: xvfb-run is needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # no sound card needed, same for every run
export SDL_VIDEODRIVER=x11
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export XDG_CACHE_HOME="$work/cache"  # the warm picture cache of these runs, not the user's

figures=${FIGURES:-all}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ $figures == all ]]; then
    echo "runtime scaling (headless, no display) ..."
    "$build/bench/runtime_bench" --benchmark_format=json --benchmark_min_time=0.5 \
        --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
        >"$work/runtime.json" 2>/dev/null
else
    echo '{"benchmarks": []}' >"$work/runtime.json"
fi

xvfb-run -a -s "-screen 0 720x1280x24" python3 - "$build" "$rounds" "$work" \
    "${SETTLE_SECONDS:-5}" "${IDLE_SECONDS:-10}" "${SCENES:-Title Select Puzzle HowTo Opening}" \
    "${STILL_SCENES:-Title Select}" "$figures" <<'PY'
import json, os, signal, statistics, subprocess, sys, tempfile, time

build, rounds, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
start_only = sys.argv[8] == "start"
settle, idle = float(sys.argv[4]), float(sys.argv[5])
wanted_scenes, still_scenes = sys.argv[6].split(), sys.argv[7].split()
game = f"{build}/app/korokuji"
baseline = [f"{build}/bench/baseline_window"]
frame_cost = f"{build}/bench/frame_cost"

def fresh_data():
    """A data folder whose puzzle is the full 5 x 7 board of the exchange mode."""
    d = tempfile.mkdtemp(dir=work)
    script = "set-int GAMEMODE 1\nset-int STAGENO 344\nset-int helpShowed 1\nset-int SHOWOPENING 0\n"
    subprocess.run([game, "--headless", "--data-dir", d, "--script", "-"], input=script.encode(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return d

data = fresh_data()
def game_cmd(scene=None, data_dir=None):
    cmd = [game, "--data-dir", data_dir or data, "--seed", "1"]
    return cmd + (["--scene", scene] if scene else [])

def known(scene):
    out = subprocess.run(game_cmd(scene) + ["--frames", "1"], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE).stderr
    return b"no scene named" not in out
scenes = [s for s in wanted_scenes if known(s)]
still_scenes = [s for s in still_scenes if known(s)]

def first_frame(cmd, env=None):
    """Time from start to the first drawn frame (ms) and peak RSS of the run (MiB)."""
    env = dict(env or os.environ, KOROKUJI_LOG_FIRST_FRAME="1")
    # The X server is still tearing down the last program's window for a while after it ends:
    # each start finds a quiet display, whoever ran before it.
    time.sleep(0.5)
    start = time.perf_counter()
    proc = subprocess.Popen(cmd + ["--frames", "1"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, env=env)
    first = None
    for line in proc.stderr:  # both programs log "first frame drawn" once it is on screen
        if first is None and b"first frame drawn" in line:
            first = time.perf_counter() - start
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0 or first is None:
        sys.exit(f"startup.sh: {' '.join(cmd)} failed ({status}) or drew nothing")
    return first * 1000, usage.ru_maxrss / 1024

def cold_first_frame(cmd_of_data):
    env = dict(os.environ, XDG_CACHE_HOME=tempfile.mkdtemp(dir=work))
    return first_frame(cmd_of_data(fresh_data()), env)

def proc_status(pid, task=None):
    path = f"/proc/{pid}/task/{task}/status" if task else f"/proc/{pid}/status"
    with open(path) as f:
        return {k: v.strip() for k, v in (l.split(":", 1) for l in f if ":" in l)}

def cpu_seconds(pid, task=None):
    path = f"/proc/{pid}/task/{task}/stat" if task else f"/proc/{pid}/stat"
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

def running(cmd, body, env=None):
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    try:
        return body(proc)
    finally:
        proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit, the bare window ends
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()

def settled_rss(cmd):
    def body(proc):
        time.sleep(settle)
        if proc.poll() is not None:
            sys.exit(f"startup.sh: {' '.join(cmd)} ended early")
        with open(f"/proc/{proc.pid}/maps") as f:
            libs = {l.split()[-1] for l in f if ".so" in l.rsplit("/", 1)[-1]}
        return int(proc_status(proc.pid)["VmHWM"].split()[0]) / 1024, len(libs)
    return running(cmd, body)

def cpu_and_wakeups(cmd, env=None, settle_first=3):
    """Per cent of one core over `idle` seconds after `settle_first` s to settle, of the whole
    process and of its main thread (the frame loop), and the main thread's wake-ups (voluntary
    context switches) per second."""
    def body(proc):
        time.sleep(settle_first)
        if proc.poll() is not None:
            sys.exit(f"startup.sh: {' '.join(cmd)} ended early")
        switches = lambda: int(proc_status(proc.pid, proc.pid)["voluntary_ctxt_switches"])
        c0, m0, w0 = cpu_seconds(proc.pid), cpu_seconds(proc.pid, proc.pid), switches()
        time.sleep(idle)
        return (100 * (cpu_seconds(proc.pid) - c0) / idle,
                100 * (cpu_seconds(proc.pid, proc.pid) - m0) / idle, (switches() - w0) / idle)
    return running(cmd, body, env)

# The win panel once its effects have ended: a script solves the 5 x 7 board with the puzzle's
# debug control and waits out the effects (simulated time, every frame drawn), then the window
# goes on live and is left alone. Each run clears the stage afresh in a data folder of its own.
win_script = os.path.join(work, "win.qa")
with open(win_script, "w") as f:
    f.write("scene Puzzle\nwait 3\nclick debugBtn\nwait 8\n")
def win_panel_cmd():
    return game_cmd(None, fresh_data()) + ["--script", win_script, "--then-live"]
win_env = dict(os.environ, KOROKUJI_DEBUG="1")

def frame_costs(*args):
    out = subprocess.run([frame_cost, *args], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, check=True).stdout.decode()
    figures = (f.split("=") for f in out.split())
    return {k: float(v) for k, v in figures if v.replace(".", "", 1).isdigit()}

samples = {}
def add(key, value):
    samples.setdefault(key, []).append(value)

first_frame(baseline), first_frame(game_cmd())  # warm-up: caches, fonts, the settings file
for r in range(rounds):
    print(f"round {r + 1}/{rounds} (load {os.getloadavg()[0]:.1f})", file=sys.stderr)
    # Game and baseline take turns at going first, so neither always has the slot after a rest.
    pair = [("baseline", baseline), ("game", game_cmd())]
    for name, cmd in pair if r % 2 == 0 else pair[::-1]:
        t, rss = first_frame(cmd)
        add(("first frame warm ms", name), t)
        add(("peak RSS first frame MiB", name), rss)
    cold = [("baseline", lambda: first_frame(baseline)[0]),
            ("game", lambda: cold_first_frame(lambda d: game_cmd(None, d))[0])]
    for name, measure in cold if r % 2 == 0 else cold[::-1]:
        add(("first frame cold ms", name), measure())
    rss, libs = settled_rss(baseline)
    add(("peak RSS settled MiB", "baseline"), rss)
    add(("shared libraries mapped, settled", "baseline"), libs)
    for s in scenes:
        rss, libs = settled_rss(game_cmd(s))
        add((f"peak RSS settled MiB: {s}", "game"), rss)
        if s == scenes[0]:
            add(("shared libraries mapped, settled", "game"), libs)
    if start_only:
        continue
    raw, own = frame_costs("raw", "600"), frame_costs("game", "600")
    add(("CPU per frame ms (full)", "baseline"), raw["cpu_ms_per_frame"])
    add(("CPU per frame ms (full)", "game"), own["cpu_ms_per_frame"])
    add(("CPU per frame ms (clock only)", "game"), own["clock_ms_per_frame"])
    cpu, loop, wakes = cpu_and_wakeups(game_cmd("Puzzle"))
    add(("CPU % while the clock runs", "game"), cpu)
    add(("frame loop CPU % while the clock runs", "game"), loop)
    add(("wake-ups/s while the clock runs", "game"), wakes)
    cpu, loop, wakes = cpu_and_wakeups(baseline)
    add(("CPU % untouched", "baseline"), cpu)
    add(("frame loop CPU % untouched", "baseline"), loop)
    add(("wake-ups/s untouched", "baseline"), wakes)
    for s in still_scenes:
        still = frame_costs("still", s, "60")
        add((f"frames drawn/s untouched: {s}", "game"), still["frames_per_s"])
        add((f"pixels per drawn frame untouched: {s}", "game"), still["pixels_per_frame"])
        add((f"CPU ms per drawn frame untouched: {s}", "game"), still["cpu_ms_per_frame"])
        cpu, loop, wakes = cpu_and_wakeups(game_cmd(s))
        add((f"CPU % untouched: {s}", "game"), cpu)
        add((f"frame loop CPU % untouched: {s}", "game"), loop)
        add((f"wake-ups/s untouched: {s}", "game"), wakes)
    cpu, loop, wakes = cpu_and_wakeups(win_panel_cmd(), win_env, settle_first=5)
    add(("CPU % untouched: win panel", "game"), cpu)
    add(("frame loop CPU % untouched: win panel", "game"), loop)
    add(("wake-ups/s untouched: win panel", "game"), wakes)

per_object_runs = {}  # objects -> ns per object of each repetition
with open(f"{work}/runtime.json") as f:
    for b in json.load(f)["benchmarks"]:
        if "ns_per_object" in b and b.get("run_type", "iteration") == "iteration":
            per_object_runs.setdefault(int(b["run_name"].split("/")[1]), []).append(
                b["ns_per_object"] * 1e9)
per_object = {n: statistics.median(v) for n, v in per_object_runs.items()}

def cell(key, name):
    v = samples.get((key, name))
    if not v:
        return "—"
    return f"{statistics.median(v):.2f} ({min(v):.2f}–{max(v):.2f})"

goals = {
    "first frame warm ms": ("≤ 1.2×", lambda q: q <= 1.2),
    "first frame cold ms": ("≤ 1.3×", lambda q: q <= 1.3),
    "peak RSS first frame MiB": ("—", None),
    "peak RSS settled MiB": ("≤ 2×", lambda q: q <= 2),
    "CPU per frame ms (full)": ("≤ 1.1×", lambda q: q <= 1.1),
}
keys = []
for key, _ in samples:
    if key not in keys:
        keys.append(key)
print(f"\n{rounds} rounds, medians (min–max); load after: {os.getloadavg()[0]:.1f}")
print("| figure | game | baseline | ratio | goal |")
print("|---|---|---|---|---|")
missed = []
base_rss = samples[("peak RSS settled MiB", "baseline")]
for key in keys:
    if key in ("peak RSS settled MiB", "CPU % untouched", "frame loop CPU % untouched",
               "wake-ups/s untouched"):
        continue
    g = samples.get((key, "game"))
    b = samples.get((key, "baseline"))
    if key.startswith("peak RSS settled MiB: "):
        b = base_rss
    for family in ("CPU % untouched", "frame loop CPU % untouched", "wake-ups/s untouched"):
        if key.startswith(family + ": "):
            b = samples[(family, "baseline")]
    ratio, goal = "—", "—"
    family = key.split(":")[0]
    if g and b and statistics.median(b) > 0:
        q = statistics.median(g) / statistics.median(b)
        ratio = f"{q:.2f}×"
        if family in goals:
            goal, test = goals[family]
            if test and not test(q):
                missed.append(key)
    if key in ("CPU % while the clock runs", "frame loop CPU % while the clock runs"):
        goal = "≤ 3 %"
        if statistics.median(g) > 3:
            missed.append(key)
    if key.startswith("CPU % untouched: ") or key.startswith("frame loop CPU % untouched: "):
        goal = "≤ 1 %"
        if statistics.median(g) > 1:
            missed.append(key)
    if key.startswith("wake-ups/s untouched: "):
        goal = "≤ 30"
        if statistics.median(g) > 30:
            missed.append(key)
    gcell = cell(key, "game")
    bcell = (f"{statistics.median(b):.2f} ({min(b):.2f}–{max(b):.2f})" if b else "—")
    print(f"| {key} | {gcell} | {bcell} | {ratio} | {goal} |")
if per_object:
    small, big = per_object.get(1000), per_object.get(30000)
    growth = big / small if small and big else float("nan")
    figures = ", ".join(f"{n}: {v:.1f} ({min(per_object_runs[n]):.1f}–{max(per_object_runs[n]):.1f})"
                        for n, v in sorted(per_object.items()))
    print(f"| runtime ns per object ({figures}) | growth 1k→30k {growth:.2f}× | — | — | ≤ 1.3× |")
    if not growth <= 1.3:
        missed.append("runtime scaling")
print("\ngoals met" if not missed else "\ngoals NOT met: " + "; ".join(missed))
sys.exit(0 if not missed else 1)
PY
