"""Start-up benchmark: ZOR-World against a minimal Qt program that shows the
same world map. Both are started alternately on one private X server; the
driver times process start to the first painted map and reads the peak memory.

    /usr/bin/python3 startup.py --build BUILD --world assets/world.jpg \
        --driver zor-startup-driver --baseline zor-startup-baseline [--runs 15] \
        [--before INSTALLED_FOLDER]

--before names the installed folder of an earlier build (cmake --install
BUILD --prefix FOLDER --component portable): it is measured in the same run,
alternating with the other two, and shown beside them.

When the map's picture of twice the size lies beside it (world@2x.jpg),
ZOR-World is also started at scale 2 (QT_SCALE_FACTOR=2) in the same run,
until its map shows at the screen's full resolution ("2: sharp"): its first
frame at scale 2 is painted from the tiles of twice the size, so there is no
earlier, enlarged frame to time. The bare program at scale 2, alone and with
text, shows the normal picture enlarged and what the scale itself costs.

ZOR-World is also started with a stored session of the kept items (every
pin, window places, Dungeon 3 open at a floor, the tool windows open with a
quest profile and a macro file): a player with a session must not wait
longer for the map than one without.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

# Process start to the first painted map, in wall and CPU time, and the peak
# memory, each against the baseline measured in the same run.
TARGET_TIME = 1.10
TARGET_MEMORY = 1.15
# A start with a stored session against one without, in wall and CPU time.
TARGET_STORED = 1.10

PROFILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data", "profiles",
                       "handmade.qpd")


def stored_session(folder):
    """A copy of the portable installation in `folder` whose session file
    holds every item the program keeps. The map stays at 100 % in its
    corner without the grid: the driver knows the map is painted by the
    picture of that corner."""
    macros = os.path.join(folder, "chttingmacro.ini")
    with open(macros, "w") as f:
        f.write("/hello\n/bye\n")
    profile = os.path.join(folder, "questprofile", "Hero.qpd")
    os.makedirs(os.path.dirname(profile), exist_ok=True)
    shutil.copyfile(PROFILE, profile)
    pins = ", ".join(str(n) for n in range(10))
    with open(os.path.join(folder, "session.ini"), "w") as f:
        f.write(f"""version=1
[places]
Form1=40 30 1016 573
dungeon3map=1100 100 463 484
DropGenerator=1100 620 400 300
questanalyse=200 640 500 400
macrolist=700 640 473 417
[levels]
dungeon3map=5
[windows]
open=dungeon3map, DropGenerator, questanalyse, macrolist
[map]
zoom=1
wholeMap=false
left=0
top=0
grid=false
quickBar=true
pins={pins}
maximised=false
[quests]
profile={profile}
eventList=true
[macros]
file={macros}
""")


def private_session():
    # One D-Bus session for both programs, as on a desktop.
    if os.environ.get("ZOR_BENCH_BUS") != "1":
        env = dict(os.environ, ZOR_BENCH_BUS="1")
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv, env)


def start_x(env):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2560x2048x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read)
    env["DISPLAY"] = ":" + number.decode().strip()
    return xvfb


def measure(args, env, program, cwd, scale=1, sharp=True):
    options = ["--world", args.world]
    if scale != 1:
        env = dict(env, QT_SCALE_FACTOR=str(scale))
        options = ["--world", large_picture(args.world), "--scale", str(scale)] if sharp else \
            ["--world", args.world, "--scale", str(scale), "--enlarge"]
    command = program if isinstance(program, list) else [program]
    out = subprocess.run([args.driver] + options + ["--cwd", cwd, "--"] + command,
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if out.returncode != 0:
        raise SystemExit(f"{program}: {out.stderr.strip()}")
    ms, kb, cpu = out.stdout.split()
    return float(ms), int(kb), float(cpu)


def large_picture(world):
    stem, extension = os.path.splitext(world)
    return stem + "@2x" + extension


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--world", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--before", help="installed folder of an earlier build, measured alongside")
    args = parser.parse_args()
    if not os.path.exists(args.world):
        raise SystemExit(f"{args.world} is missing: the benchmark needs the world map picture")
    private_session()

    tmp = tempfile.mkdtemp(prefix="zor-bench-")
    runtime = os.path.join(tmp, "runtime")
    os.makedirs(runtime, mode=0o700)
    prefix = os.path.join(tmp, "install")
    subprocess.run(["cmake", "--install", args.build, "--prefix", prefix, "--component", "portable"], check=True, stdout=subprocess.DEVNULL)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    env.pop("WAYLAND_DISPLAY", None)
    xvfb = start_x(env)
    try:
        zor_world = os.path.join(prefix, "zor-world")
        programs = [("baseline", args.baseline, tmp, 1, True), ("zor-world", zor_world, prefix, 1, True),
                    # The same map below a menu bar, a line of text and a status bar.
                    ("bare + text", [args.baseline, "--with-text"], tmp, 1, True)]
        stored = os.path.join(tmp, "stored")
        shutil.copytree(prefix, stored, symlinks=True)
        stored_session(stored)
        programs.append(("stored", os.path.join(stored, "zor-world"), stored, 1, True))
        if args.before:
            before = os.path.abspath(args.before)
            programs.append(("before", os.path.join(before, "zor-world"), before, 1, True))
        if os.path.exists(large_picture(args.world)):
            # Until the map shows at full resolution, which is its first frame.
            programs.append(("2: sharp", zor_world, prefix, 2, True))
            # What scale 2 costs a program that only shows the map, enlarged.
            programs.append(("baseline 2", args.baseline, tmp, 2, False))
            # The same with a menu bar, a line of text and a status bar.
            programs.append(("text 2", [args.baseline, "--with-text"], tmp, 2, False))
        results = {name: [] for name, _, _, _, _ in programs}
        # One warm-up each (page cache, font cache), then alternate.
        for _, program, cwd, scale, sharp in programs:
            measure(args, env, program, cwd, scale, sharp)
        for _ in range(args.runs):
            for name, program, cwd, scale, sharp in programs:
                results[name].append(measure(args, env, program, cwd, scale, sharp))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)

    def summary(name):
        column = list(zip(*results[name]))
        return {"ms": statistics.median(column[0]), "min": min(column[0]), "max": max(column[0]),
                "kb": statistics.median(column[1]), "cpu": statistics.median(column[2])}

    summaries = {name: summary(name) for name in results}
    base = summaries["baseline"]
    print(f"{'':12} {'wall ms: median (min-max)':>28} {'CPU ms':>8} {'peak RSS':>10}")
    for name, s in summaries.items():
        print(f"{name:12} {s['ms']:12.0f} ({s['min']:.0f}-{s['max']:.0f}) {s['cpu']:14.1f} {s['kb'] / 1024:7.1f} MB")

    def ratios(name):
        return {key: summaries[name][key] / base[key] for key in ("ms", "cpu", "kb")}

    r = ratios("bare + text")
    print(f"bare + text  wall {r['ms']:.2f}x   CPU {r['cpu']:.2f}x   memory {r['kb']:.2f}x"
          f"   what a menu bar and a line of text add to the baseline")
    if args.before:
        r = ratios("before")
        print(f"before       wall {r['ms']:.2f}x   CPU {r['cpu']:.2f}x   memory {r['kb']:.2f}x")
    r = ratios("zor-world")
    print(f"ratio        wall {r['ms']:.2f}x   CPU {r['cpu']:.2f}x   memory {r['kb']:.2f}x"
          f"   (target at most {TARGET_TIME}x time, {TARGET_MEMORY}x memory; {args.runs} runs each, alternating)")
    ok = r["ms"] <= TARGET_TIME and r["cpu"] <= TARGET_TIME and r["kb"] <= TARGET_MEMORY
    s0, st = summaries["zor-world"], summaries["stored"]
    wall, cpu = st["ms"] / s0["ms"], st["cpu"] / s0["cpu"]
    print(f"stored       wall {wall:.2f}x   CPU {cpu:.2f}x   memory {st['kb'] / s0['kb']:.2f}x"
          f"   with a stored session against without one (target at most {TARGET_STORED}x time)")
    ok = ok and wall <= TARGET_STORED and cpu <= TARGET_STORED
    t = {key: summaries["zor-world"][key] / summaries["bare + text"][key] for key in ("ms", "cpu", "kb")}
    print(f"vs text      wall {t['ms']:.2f}x   CPU {t['cpu']:.2f}x   memory {t['kb']:.2f}x"
          f"   against the bare program with text")
    if "2: sharp" in summaries:
        s1, s2 = summaries["zor-world"], summaries["2: sharp"]
        # No target: the first frame at scale 2 is the sharp one, and the bare
        # program's own cost of the scale (baseline 2) is the yardstick.
        print(f"2: sharp     wall {s2['ms'] / s1['ms']:.2f}x   CPU {s2['cpu'] / s1['cpu']:.2f}x"
              f"   memory {s2['kb'] / s1['kb']:.2f}x   against ZOR-World at scale 1")
        b1, b2 = summaries["baseline"], summaries["baseline 2"]
        print(f"baseline 2   wall {b2['ms'] / b1['ms']:.2f}x   CPU {b2['cpu'] / b1['cpu']:.2f}x   memory {b2['kb'] / b1['kb']:.2f}x"
              f"   the bare program at scale 2 against itself at scale 1")
        print(f"2: sharp     wall {s2['ms'] / b2['ms']:.2f}x   CPU {s2['cpu'] / b2['cpu']:.2f}x   memory {s2['kb'] / b2['kb']:.2f}x"
              f"   against the bare program at scale 2")
        t2 = summaries["text 2"]
        print(f"2: sharp     wall {summaries['2: sharp']['ms'] / t2['ms']:.2f}x"
              f"   CPU {summaries['2: sharp']['cpu'] / t2['cpu']:.2f}x"
              f"   memory {summaries['2: sharp']['kb'] / t2['kb']:.2f}x"
              f"   sharp at scale 2 against the bare program with text at scale 2")
    print("within target" if ok else "OVER TARGET")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
