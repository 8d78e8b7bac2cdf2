"""End-to-end harness for ZOR-World: a private X desktop, the installed program,
its accessibility tree, the pointer, the keyboard and the screen.

A test script imports this module first. The module re-runs the script inside a
private D-Bus session (dbus-run-session), so nothing leaks to or from the
user's own desktop. See README.md in this folder for the API.

Every wait is a condition with a deadline; no step sleeps for a fixed time.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

PYTHON = "/usr/bin/python3"

# Deadlines scale with ZOR_E2E_TIMEOUT_SCALE on slow machines.
SCALE = float(os.environ.get("ZOR_E2E_TIMEOUT_SCALE", "1"))
TIMEOUT = 15.0 * SCALE


def _ensure_private_bus():
    if os.environ.get("ZOR_E2E_BUS") == "1":
        return
    env = dict(os.environ, ZOR_E2E_BUS="1")
    argv = ["dbus-run-session", "--", PYTHON] + sys.orig_argv[1:]
    sys.stdout.flush()
    sys.stderr.flush()
    os.execvpe("dbus-run-session", argv, env)


_ensure_private_bus()

# The accessibility bindings warn about their own deprecated calls.
warnings.filterwarnings("ignore", category=ImportWarning)
warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"(pyatspi|gi)(\.|$)")


class Timeout(AssertionError):
    pass


def wait_until(condition, what, timeout=None, interval=0.05):
    """Calls condition() until it returns a true value, which is returned.
    Raises Timeout naming `what` when the deadline passes."""
    deadline = time.monotonic() + (TIMEOUT if timeout is None else timeout * SCALE)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(interval)


def _run(args, env, check=True, timeout=30):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=timeout * SCALE)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
    return result


# --- installation ----------------------------------------------------------

def installation():
    """The installed program's folder: ZOR_E2E_PREFIX, or a fresh
    `cmake --install` of ZOR_E2E_BUILD_DIR into a temporary folder (both the
    portable folder: the program at the top, data/ beside it)."""
    prefix = os.environ.get("ZOR_E2E_PREFIX")
    if prefix:
        if not os.path.isfile(os.path.join(prefix, "zor-world")):
            raise RuntimeError(f"no installed program in {prefix}")
        return prefix
    build = os.environ.get("ZOR_E2E_BUILD_DIR")
    if not build:
        raise RuntimeError("set ZOR_E2E_PREFIX (an installation) or ZOR_E2E_BUILD_DIR (a build)")
    prefix = tempfile.mkdtemp(prefix="zor-e2e-prefix-")
    subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--component", "portable"], check=True,
                   stdout=subprocess.DEVNULL)
    os.environ["ZOR_E2E_PREFIX"] = prefix
    return prefix


def copy_installation(target):
    """A private copy of the installation in `target` (the program writes
    below its working directory; tests may also change its data files)."""
    source = installation()

    def copy(src, dst):
        # The program itself is never changed: a hard link saves the copy.
        if os.path.basename(src) == "zor-world":
            try:
                os.link(src, dst)
                return dst
            except OSError:
                pass
        return shutil.copy2(src, dst)

    shutil.copytree(source, target, copy_function=copy, symlinks=True)
    return target


# --- screen ----------------------------------------------------------------

class Shot:
    """A screenshot of the whole screen; coordinates are screen coordinates."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel ({x}, {y}) outside the {self.width} x {self.height} screen")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def region(self, x, y, w, h):
        """The pixels of a rectangle, row by row, as (r, g, b) tuples."""
        return [self.pixel(x + dx, y + dy) for dy in range(h) for dx in range(w)]

    def colours(self, x, y, w, h, step=1):
        """The distinct colours in a rectangle (every `step`-th pixel)."""
        return {self.pixel(x + dx, y + dy) for dy in range(0, h, step) for dx in range(0, w, step)}

    def save(self, path, crop=None):
        """Writes the shot (or the rectangle crop=(x, y, w, h)) as PNG."""
        args = ["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-"]
        if crop:
            x, y, w, h = crop
            args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        args += [path]
        subprocess.run(args, input=self.rgb, check=True)


def close_colour(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def load_picture(path):
    """Decodes a picture file to a Shot-like object (width, height, pixel)."""
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], stdout=subprocess.PIPE, check=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path], stdout=subprocess.PIPE, text=True,
                          check=True).stdout.split()
    return Shot(int(size[0]), int(size[1]), out)


# --- windows ---------------------------------------------------------------

class Window:
    """A top-level X window."""

    def __init__(self, desktop, wid):
        self.desktop = desktop
        self.id = int(wid)

    def __repr__(self):
        return f"Window({self.id:#x}, {self.title()!r})"

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def title(self):
        r = _run(["xdotool", "getwindowname", str(self.id)], self.desktop.env, check=False)
        return r.stdout.rstrip("\n") if r.returncode == 0 else None

    def geometry(self):
        """(x, y, width, height) of the window's own area (menu bar and client,
        without the window manager's frame), in screen coordinates."""
        out = _run(["xwininfo", "-id", str(self.id)], self.desktop.env).stdout
        v = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s*(-?\d+)", out, re.M))
        return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]), int(v["Width"]),
                int(v["Height"]))

    def frame(self):
        """(x, y, width, height) of the window with the window manager's frame."""
        x, y, w, h = self.geometry()
        extents = self.prop("_NET_FRAME_EXTENTS")
        left, right, top, bottom = (int(v) for v in extents.split(",")) if extents else (0, 0, 0, 0)
        return x - left, y - top, w + left + right, h + top + bottom

    def prop(self, name):
        """The text of one X property as xprop prints it, or None."""
        r = _run(["xprop", "-id", str(self.id), name], self.desktop.env, check=False)
        text = r.stdout.strip()
        if r.returncode != 0 or "not found" in text or "no such atom" in text:
            return None
        return text.split("=", 1)[1].strip() if "=" in text else text.split(":", 1)[-1].strip()

    def icon_size(self):
        """The width and height of the window's first icon (_NET_WM_ICON), or None."""
        r = _run(["xprop", "-id", str(self.id), "-f", "_NET_WM_ICON", "32c", " $0 $1", "_NET_WM_ICON"],
                 self.desktop.env, check=False)
        numbers = r.stdout.split(")", 1)[-1].split()
        if r.returncode != 0 or len(numbers) != 2 or not all(n.isdigit() for n in numbers):
            return None
        return int(numbers[0]), int(numbers[1])

    def pid(self):
        value = self.prop("_NET_WM_PID")
        return int(value) if value and value.isdigit() else None

    def visible(self):
        r = _run(["xwininfo", "-id", str(self.id)], self.desktop.env, check=False)
        return r.returncode == 0 and "IsViewable" in r.stdout

    def activate(self):
        _run(["xdotool", "windowactivate", "--sync", str(self.id)], self.desktop.env, check=False)
        wait_until(lambda: self.desktop.active_window() == self, f"{self!r} to become active")


# --- the program -------------------------------------------------------------

class Program:
    """One run of the installed program."""

    def __init__(self, desktop, workdir, proc, log):
        self.desktop = desktop
        self.workdir = workdir
        self.proc = proc
        self.pid = proc.pid
        self.log = log

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=None):
        """Waits for the program to end and returns its exit code."""
        wait_until(lambda: not self.running(), f"program {self.pid} to end", timeout)
        return self.proc.returncode

    def kill(self, sig=signal.SIGKILL):
        if self.running():
            self.proc.send_signal(sig)
        return self.wait_exit()

    def stop(self):
        if self.running():
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5 * SCALE)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def output(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def windows(self):
        """The program's visible top-level windows."""
        return self.desktop.windows(pid=self.pid)

    def wait_window(self, title, timeout=None):
        try:
            return self.desktop.wait_window(title, pid=self.pid, timeout=timeout)
        except Timeout as e:
            state = "running" if self.running() else f"ended with {self.proc.returncode}"
            raise Timeout(f"{e} (program {state}; output: {self.output()[-2000:]!r})") from None

    def app(self, timeout=None):
        """The program's application node in the accessibility tree."""
        def lookup():
            for app in self.desktop.atspi().Registry.getDesktop(0):
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                except Exception:
                    continue
            return None
        app = wait_until(lookup, f"program {self.pid} in the accessibility tree", timeout)
        # Read states and children fresh on every query.
        from gi.repository import Atspi
        app.set_cache_mask(Atspi.Cache.NONE)
        return app

    def find(self, role=None, name=None, timeout=None, showing=True):
        return self.desktop.find(role, name, root=self.app(timeout), timeout=timeout, showing=showing)


# --- the desktop -------------------------------------------------------------

class Desktop:
    """Xvfb with openbox and a tray (trayer), an accessibility bus, and the
    programs started on it. start() brings it up, stop() takes it all down."""

    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.tmp = None
        self.env = None
        self._procs = []
        self._started = 0
        self.programs = []

    # -- life cycle --
    def start(self):
        self.tmp = tempfile.mkdtemp(prefix="zor-e2e-")
        runtime = os.path.join(self.tmp, "runtime")
        home = os.path.join(self.tmp, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        env = dict(os.environ)
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER", "AT_SPI_BUS_ADDRESS"):
            env.pop(key, None)
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   NO_AT_BRIDGE="0")
        self.env = env
        try:
            self._start_x()
            self._spawn(["openbox", "--sm-disable"], "openbox")
            wait_until(self._wm_running, "the window manager")
            self._spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                         "--height", "24", "--SetDockType", "true", "--transparent", "false"], "trayer")
            wait_until(lambda: _run(["xdotool", "search", "--classname", "trayer"], self.env, check=False).stdout,
                       "the tray")
            self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi")
            wait_until(self._a11y_bus_ready, "the accessibility bus")
            # The harness reads the tree through the same buses as the program.
            os.environ.update({k: self.env[k] for k in ("DISPLAY", "XDG_RUNTIME_DIR")})
        except BaseException:
            self.stop()
            raise
        return self

    def _start_x(self):
        read, write = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{self.width}x{self.height}x24",
                     "-nolisten", "tcp", "-noreset"], "xvfb", pass_fds=(write,))
        os.close(write)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise Timeout("timed out waiting for Xvfb")
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start: " + self._log_tail("xvfb"))
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _wm_running(self):
        r = _run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False)
        return "window id" in r.stdout

    def _a11y_bus_ready(self):
        # Asks the session bus, so that the question itself does not start a
        # second launcher by bus activation.
        r = _run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                  "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"], self.env, check=False)
        return r.returncode == 0 and "boolean true" in r.stdout

    def _spawn(self, args, name, **kw):
        log = open(os.path.join(self.tmp, name + ".log"), "wb")
        proc = subprocess.Popen(args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True, **kw)
        log.close()
        self._procs.append((name, proc))
        return proc

    def _log_tail(self, name, lines=20):
        try:
            with open(os.path.join(self.tmp, name + ".log"), errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def stop(self):
        for program in self.programs:
            program.stop()
        self.programs = []
        for name, proc in reversed(self._procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait()
        self._procs = []
        if self.tmp and not os.environ.get("ZOR_E2E_KEEP"):
            shutil.rmtree(self.tmp, ignore_errors=True)
        self.tmp = None

    # -- programs --
    def start_program(self, workdir=None, extra_env=None, program=None):
        """Starts the installed program with a11y on. Without `workdir`, in a
        fresh private copy of the installation. `program` names another
        executable to start, with `workdir` as its working directory."""
        self._started += 1
        if workdir is None:
            workdir = copy_installation(os.path.join(self.tmp, f"install-{self._started}"))
        env = dict(self.env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if extra_env:
            env.update(extra_env)
        log = os.path.join(self.tmp, f"program-{self._started}.log")
        with open(log, "wb") as out:
            proc = subprocess.Popen([program or os.path.join(workdir, "zor-world")], cwd=workdir, env=env, stdout=out,
                                    stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        program = Program(self, workdir, proc, log)
        self.programs.append(program)
        return program

    # -- windows --
    def windows(self, pid=None, title=None):
        """Visible top-level windows managed by the window manager, in the
        order the window manager knows them, optionally of one process and with
        a title that matches the regular expression `title` as a whole."""
        out = _run(["xprop", "-root", "-notype", "_NET_CLIENT_LIST"], self.env, check=False).stdout
        ids = re.findall(r"0x[0-9a-fA-F]+", out)
        found = []
        for wid in ids:
            window = Window(self, int(wid, 16))
            if pid is not None and window.pid() != pid:
                continue
            if title is not None:
                t = window.title()
                if t is None or not re.fullmatch(title, t):
                    continue
            if window.visible():
                found.append(window)
        return found

    def wait_window(self, title, pid=None, timeout=None):
        """Waits for a visible window whose whole title matches the regular
        expression `title`; returns it."""
        pattern = re.compile(title)

        def lookup():
            found = self.windows(pid=pid, title=pattern)
            return found[0] if found else None
        return wait_until(lookup, f"a window titled /{title}/", timeout)

    def active_window(self):
        r = _run(["xdotool", "getactivewindow"], self.env, check=False)
        return Window(self, r.stdout.strip()) if r.returncode == 0 and r.stdout.strip() else None

    # -- accessibility --
    def atspi(self):
        import pyatspi
        return pyatspi

    def find_all(self, role=None, name=None, root=None, showing=True):
        """Accessible nodes below root with the given role name ("push button",
        "check box", "menu item", "label"...) and name (text, or a compiled
        regular expression that must match the whole name)."""
        pyatspi = self.atspi()
        found = []

        def matches(node):
            if role is not None and node.getRoleName() != role:
                return False
            if name is not None:
                text = node.name or ""
                if isinstance(name, re.Pattern):
                    if not name.fullmatch(text):
                        return False
                elif text != name:
                    return False
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                return False
            return True

        def walk(node, depth):
            if node is None or depth > 40:
                return
            try:
                if matches(node):
                    found.append(node)
                children = list(node)
            except Exception:
                return
            for child in children:
                walk(child, depth + 1)

        walk(root, 0)
        return found

    def find(self, role=None, name=None, root=None, timeout=None, showing=True):
        """Waits for exactly one matching node (see find_all) and returns it."""
        if root is None:
            if not self.programs:
                raise RuntimeError("no program started")
            root = self.programs[-1].app(timeout)

        def lookup():
            nodes = self.find_all(role, name, root, showing)
            if len(nodes) > 1:
                raise AssertionError(f"{len(nodes)} nodes match role={role!r} name={name!r}")
            return nodes[0] if nodes else None
        return wait_until(lookup, f"an accessible node role={role!r} name={name!r}", timeout)

    # -- input --
    def extents(self, node):
        """(x, y, width, height) of a node in screen coordinates."""
        pyatspi = self.atspi()
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def states(self, node):
        """The node's state names, e.g. {"checked", "showing", "enabled"}."""
        pyatspi = self.atspi()
        return {pyatspi.stateToString(s) for s in node.getState().getStates()}

    def move(self, x, y):
        _run(["xdotool", "mousemove", "--sync", str(int(x)), str(int(y))], self.env)

    def pointer(self):
        """The pointer's position (x, y) on the screen."""
        out = _run(["xdotool", "getmouselocation", "--shell"], self.env).stdout
        v = dict(line.split("=", 1) for line in out.split())
        return int(v["X"]), int(v["Y"])

    def click(self, target=None, button=1):
        """Clicks a node (centre of its extents), a Window (its centre), a
        point (x, y), or where the pointer is (None). Buttons 4 and 5 are one
        wheel notch up and down."""
        if target is None:
            _run(["xdotool", "click", str(button)], self.env)
            return
        if isinstance(target, tuple):
            x, y = target
        else:
            gx, gy, gw, gh = target.geometry() if isinstance(target, Window) else self.extents(target)
            if gw <= 0 or gh <= 0:
                raise AssertionError(f"cannot click {target!r}: it has no area on screen")
            x, y = gx + gw // 2, gy + gh // 2
        self.move(x, y)
        _run(["xdotool", "click", str(button)], self.env)

    def key(self, combo, window=None):
        """Presses a key combination such as "ctrl+r" (xdotool key names),
        after making `window` the active window when given."""
        if window is not None:
            window.activate()
        _run(["xdotool", "key", "--clearmodifiers", combo], self.env)

    def screenshot(self):
        """The whole screen as it is now (a Shot)."""
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, check=True).stdout
        return _decode_xwd(data)


def _decode_xwd(data):
    """The pixels of an XWD screen dump of a 24- or 32-bit TrueColor screen."""
    import struct
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if version != 7 or bits_per_pixel not in (24, 32):
        raise RuntimeError(f"unexpected screen dump (version {version}, {bits_per_pixel} bits per pixel)")
    step = bits_per_pixel // 8
    start = header_size + 12 * ncolors
    pixels = data[start:start + bytes_per_line * height]
    if bytes_per_line != width * step:
        pixels = b"".join(pixels[y * bytes_per_line:y * bytes_per_line + width * step] for y in range(height))
    rgb = bytearray(width * height * 3)
    # LSBFirst: blue, green, red (, unused); MSBFirst: (unused,) red, green, blue.
    r, g, b = (2, 1, 0) if byte_order == 0 else (step - 3, step - 2, step - 1)
    rgb[0::3] = pixels[r::step]
    rgb[1::3] = pixels[g::step]
    rgb[2::3] = pixels[b::step]
    return Shot(width, height, bytes(rgb))


# --- tests -------------------------------------------------------------------

class DesktopTestCase(unittest.TestCase):
    """One desktop per test class; the programs a test starts are stopped
    after it. Shortcuts: self.start_program(), self.find(), self.click()..."""

    desktop = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop().start()

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()

    def start_program(self, **kw):
        program = self.desktop.start_program(**kw)
        # Runs also when setUp fails, unlike tearDown.
        self.addCleanup(self._forget, program)
        return program

    def _forget(self, program):
        program.stop()
        if program in self.desktop.programs:
            self.desktop.programs.remove(program)

    def find(self, role=None, name=None, **kw):
        return self.desktop.find(role, name, **kw)

    def click(self, target=None, button=1):
        self.desktop.click(target, button)

    def key(self, combo, window=None):
        self.desktop.key(combo, window)

    def screenshot(self):
        return self.desktop.screenshot()

    def wait_until(self, condition, what, timeout=None):
        return wait_until(condition, what, timeout)

    def tray_icon(self):
        """The program's tray icon: a small window embedded in the tray, named
        after the program."""
        def lookup():
            r = _run(["xdotool", "search", "--class", "zor-world"], self.desktop.env, check=False)
            for wid in r.stdout.split():
                w = Window(self.desktop, int(wid))
                x, y, width, height = w.geometry()
                if w.visible() and 8 <= width <= 64 and 8 <= height <= 64 and w.title() == "ZOR-World":
                    return w
            return None
        return self.wait_until(lookup, "the tray icon")


def main():
    # warnings=False keeps the filters above (unittest would reset them).
    unittest.main(verbosity=2, warnings=False)
