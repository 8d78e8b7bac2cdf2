"""ZOR-World as a desktop program, installed as the usual tree (bin/, share/):
a second start brings the running copy back from the tray and ends quietly, a
copy killed hard does not block the next start, and a read-only installation
runs from a stranger's folder, changes nothing there, and keeps the quest
profiles in the user's data folder."""

import hashlib
import os
import shutil
import subprocess

import zorharness as h

CAPTION = r"ZOR-World - \d{2}:\d{2}:\d{2}"
QUEST_WINDOW = "Quest Analyse"


def usual_tree():
    prefix = os.environ.get("ZOR_E2E_TREE")
    if not prefix or not os.path.isfile(os.path.join(prefix, "bin", "zor-world")):
        raise RuntimeError("set ZOR_E2E_TREE to an installation of the usual tree (cmake --install build --prefix DIR)")
    return prefix


def snapshot(root):
    """Every file, link and folder below root with a digest of its content."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            key = os.path.relpath(path, root)
            if os.path.islink(path):
                found[key] = "link " + os.readlink(path)
            elif os.path.isdir(path):
                found[key] = "folder"
            else:
                with open(path, "rb") as f:
                    found[key] = hashlib.sha256(f.read()).hexdigest()
    return found


def set_writable(root, writable):
    for folder, dirs, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                mode = os.stat(path).st_mode
                os.chmod(path, (mode | 0o200) if writable else (mode & ~0o222))
        os.chmod(folder, 0o755 if writable else 0o555)


class InstalledProgram(h.DesktopTestCase):

    def start_installed(self, prefix, workdir, extra_env=None, **kw):
        # Each test starts as a player's first start: with a configuration
        # folder of its own, no session of an earlier test comes back.
        env = {"XDG_CONFIG_HOME": os.path.join(self.desktop.tmp, "config", self.id())}
        env.update(extra_env or {})
        return self.start_program(workdir=workdir, program=os.path.join(prefix, "bin", "zor-world"),
                                  extra_env=env, **kw)

    def minimise_to_tray(self, window):
        h._run(["xdotool", "windowminimize", "--sync", str(window.id)], self.desktop.env, check=False)
        self.wait_until(lambda: not window.visible(), "the main window to go to the tray")

    def start_again_and_see_it_come_back(self, prefix, running, window):
        again = self.start_installed(prefix, self.desktop.tmp)
        self.assertEqual(again.wait_exit(timeout=10), 0)
        self.assertEqual(again.output(), "")
        self.wait_until(window.visible, "the main window to come back from the tray")
        self.assertNotIn("_NET_WM_STATE_HIDDEN", window.prop("_NET_WM_STATE") or "")
        self.wait_until(lambda: self.desktop.active_window() == window, "the main window to be the active one")
        self.assertEqual(running.windows(), [window])
        self.assertTrue(running.running())

    def test_second_start_brings_the_running_copy_back_from_the_tray(self):
        prefix = usual_tree()
        first = self.start_installed(prefix, self.desktop.tmp)
        window = first.wait_window(CAPTION)
        self.minimise_to_tray(window)
        self.start_again_and_see_it_come_back(prefix, first, window)

        # Killed hard, the first copy leaves its lock and socket files
        # behind: the next start is a first copy again, and answers in turn.
        first.kill()
        next_copy = self.start_installed(prefix, self.desktop.tmp)
        window = next_copy.wait_window(CAPTION)
        self.minimise_to_tray(window)
        self.start_again_and_see_it_come_back(prefix, next_copy, window)

    # -- the read-only installation --

    def menu(self, title, item):
        self.click(self.find("menu item", title))
        self.click(self.find("menu item", item))

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.desktop.env, check=True)

    def test_read_only_installation_keeps_profiles_in_the_users_data_folder(self):
        prefix = os.path.join(self.desktop.tmp, "readonly", "usr")
        shutil.copytree(usual_tree(), prefix, symlinks=True)
        set_writable(prefix, False)
        self.addCleanup(set_writable, prefix, True)
        installed = snapshot(prefix)

        # A stranger's folder as the working directory, with files of the
        # names the program's data folder may hold.
        stranger = os.path.join(self.desktop.tmp, "stranger")
        os.makedirs(os.path.join(stranger, "data"))
        for name in ("m.ini", "n.ini", "questori.ini"):
            with open(os.path.join(stranger, "data", name), "w") as f:
                f.write("[monster1]\nName=not the program's\n")
        strangers = snapshot(stranger)

        home = self.desktop.env["HOME"]
        profiles = os.path.join(home, ".local", "share", "ZOR-World", "questprofile")
        program = self.start_installed(prefix, stranger,
                                       extra_env={"XDG_DATA_HOME": os.path.join(home, ".local", "share")})
        main = program.wait_window(CAPTION)
        self.assertEqual(program.windows(), [main], "started with the shipped data, without a message")
        self.wait_until(lambda: os.path.isdir(profiles), "the profile folder in the user's data folder")

        main.activate()
        self.menu("Option", "Quest analysis")
        window = program.wait_window(QUEST_WINDOW)
        window.activate()
        self.menu("Quest profile", "New")
        self.click(self.find("text", "Character name"))
        self.type_text("Hero")
        window.activate()
        self.menu("Quest profile", "Save to..")
        # The dialog starts in the profile folder: a bare name lands there.
        dialog = program.wait_window("Save quest profile")
        dialog.activate()
        self.key("ctrl+a")
        self.type_text("Hero.qpd")
        self.key("Return")
        saved = os.path.join(profiles, "Hero.qpd")
        self.wait_until(lambda: os.path.isfile(saved), "the profile in the user's data folder")
        self.assertGreater(os.path.getsize(saved), 0)

        program.stop()
        self.assertEqual(snapshot(prefix), installed, "the installation is unchanged")
        self.assertEqual(snapshot(stranger), strangers, "the stranger's folder is unchanged")


if __name__ == "__main__":
    h.main()
