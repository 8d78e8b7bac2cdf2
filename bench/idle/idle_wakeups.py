"""Idle benchmark: how often ZOR-World wakes when nobody uses it.

On a private X desktop with a window manager and a tray (the end-to-end
harness), the program is started and left alone: shown, then hidden in the
tray. For each phase the context switches of all its threads a second and its
CPU share are measured over --seconds. While it is shown, the caption's
changes are timed against the wall clock: how long after each new second the
caption shows it (X round trips included). After the hidden phase a second
start brings the program back, and the caption it shows at once is compared
with the clock.

    /usr/bin/python3 bench/idle/idle_wakeups.py --prefix INSTALLED [--before INSTALLED_EARLIER]
        [--seconds 20]

INSTALLED is a portable folder (cmake --install BUILD --prefix DIR --component
portable); --before measures an earlier build the same way, in the same run.
"""

import argparse
import os
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import zorharness as h  # noqa: E402  (re-runs this script in a private D-Bus session)


def switches(pid):
    """Context switches so far of each thread of `pid`, and its CPU seconds."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                counts[task] = sum(int(line.split()[1]) for line in f
                                   if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return counts, cpu


def measure(pid, seconds):
    """Context switches a second and CPU share over `seconds`. A thread that
    ends meanwhile takes its switches with it: only the threads still there
    at the end count (a thread that started meanwhile with all of its own)."""
    s0, c0 = switches(pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    s1, c1 = switches(pid)
    elapsed = time.monotonic() - t0
    total = sum(count - s0.get(task, 0) for task, count in s1.items())
    return total / elapsed, 100.0 * (c1 - c0) / elapsed


class CaptionSpy:
    """Times every change of a window's caption (xprop -spy)."""

    def __init__(self, desktop, window):
        self.lags = []
        self.proc = subprocess.Popen(["xprop", "-spy", "-id", str(window.id), "_NET_WM_NAME"], env=desktop.env,
                                     stdout=subprocess.PIPE, text=True)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        last = None
        for line in self.proc.stdout:
            now = time.time()
            if line == last:
                continue
            if last is not None:
                self.lags.append((now % 1.0) * 1000.0)
            last = line

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        return self.lags


def caption_seconds(title):
    # "ZOR-World - 14:05:09" in the C locale the harness sets.
    clock = title.rsplit(" ", 1)[-1]
    hours, minutes, seconds = (int(part) for part in clock.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def run_one(desktop, prefix, seconds):
    os.environ["ZOR_E2E_PREFIX"] = prefix
    program = desktop.start_program()
    try:
        window = desktop.wait_window(r"ZOR-World - .*", pid=program.pid, timeout=60)
        time.sleep(3)  # the hidden windows are built, the first paints done
        spy = CaptionSpy(desktop, window)
        shown = measure(program.pid, seconds)
        lags = spy.stop()

        h._run(["xdotool", "windowminimize", "--sync", str(window.id)], desktop.env, check=False)
        h.wait_until(lambda: not window.visible(), "the main window to go to the tray")
        time.sleep(2)
        hidden = measure(program.pid, seconds)

        # A second start brings it back: is its caption right at once?
        again = desktop.start_program(workdir=program.workdir)
        h.wait_until(window.visible, "the main window to come back from the tray")
        title = window.title()
        now = time.localtime()
        again.wait_exit(timeout=10)
        behind = (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec - caption_seconds(title)) % 86400
        return shown, hidden, lags, behind
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--prefix", required=True, help="the installed program (portable folder)")
    parser.add_argument("--before", help="an earlier installation, measured in the same run")
    parser.add_argument("--seconds", type=float, default=20.0)
    args = parser.parse_args()

    runs = [("this build", args.prefix)] + ([("before", args.before)] if args.before else [])
    desktop = h.Desktop().start()
    try:
        print(f"idle for {args.seconds:g} s a phase; context switches a second (all threads), CPU %")
        for name, prefix in runs:
            (shown_cs, shown_cpu), (hidden_cs, hidden_cpu), lags, behind = run_one(desktop, prefix, args.seconds)
            print(f"{name:>10}: shown {shown_cs:6.1f}/s {shown_cpu:5.2f} %   "
                  f"in the tray {hidden_cs:6.1f}/s {hidden_cpu:5.2f} %")
            if lags:
                print(f"{'':>10}  caption changes {len(lags)}: after the new second by "
                      f"median {statistics.median(lags):.0f} ms, at most {max(lags):.0f} ms")
            print(f"{'':>10}  caption on coming back from the tray: {behind} s behind the clock")
    finally:
        desktop.stop()


if __name__ == "__main__":
    main()
