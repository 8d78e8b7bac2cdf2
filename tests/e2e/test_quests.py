"""The quest analysis window on a real desktop: a new profile, steps of quest 1
ticked and applied, the profile saved through the real file dialog, the window
closed and opened again, the profile opened through the real file dialog, and
quest 1's boxes restored. The names in quest 1's steps lead to the monster's
spawns on the world map and to the NPC's place in its town, while the quest
window keeps the focus."""

import os
import shutil
import subprocess
import tempfile

import zorharness as h
from gamecontent import is_red, monsters, npcs, spawn_rows, wait_for_world_row

CAPTION = r"ZOR-World - \d{2}:\d{2}:\d{2}"
QUEST_WINDOW = "Quest Analyse"


class QuestProfiles(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.main = self.program.wait_window(CAPTION)
        self.folder = tempfile.mkdtemp(prefix="zor-e2e-profiles-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def states(self, node):
        return self.desktop.states(node)

    def menu(self, title, item):
        self.click(self.find("menu item", title))
        self.click(self.find("menu item", item))

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.desktop.env, check=True)

    def open_quest_window(self):
        self.main.activate()
        self.menu("Option", "Quest analysis")
        return self.program.wait_window(QUEST_WINDOW)

    def choose_file(self, dialog_title, path):
        """Types a full path into the program's own file dialog, whose file
        name field has the focus when it opens, and accepts it."""
        dialog = self.program.wait_window(dialog_title)
        dialog.activate()
        self.key("ctrl+a")
        self.type_text(path)
        self.key("Return")
        self.wait_until(lambda: not dialog.visible(), f"the dialog \"{dialog_title}\" to close")

    def step_boxes(self):
        return [self.find("check box", f"Step {k} finished") for k in range(1, 6)]

    def test_profile_saved_and_opened_through_the_file_dialogs(self):
        window = self.open_quest_window()
        window.activate()
        self.menu("Quest profile", "New")
        self.click(self.find("list item", "Quest   1 still open! =>"))
        name = self.find("text", "Character name")
        self.click(name)
        self.type_text("Hero")

        # Quest 1 has three steps; steps 4 and 5 are shown ticked and locked.
        boxes = self.step_boxes()
        for box in boxes[3:]:
            self.assertIn("checked", self.states(box))
            self.assertNotIn("enabled", self.states(box))
        for box in boxes[:3]:
            self.click(box)
            self.wait_until(lambda b=box: "checked" in self.states(b), "a step box to be ticked")

        self.click(self.find("push button", "Apply"))
        self.find("label", "Save informations?")
        self.click(self.find("push button", "Yes"))
        self.find("list item", "Quest   1 finish!")

        path = os.path.join(self.folder, "Hero.qpd")
        window.activate()
        self.menu("Quest profile", "Save to..")
        self.choose_file("Save quest profile", path)
        self.wait_until(lambda: os.path.isfile(path), "the profile to be written")
        save = self.find("menu item", "Save", showing=False)
        self.wait_until(lambda: "enabled" not in self.states(save), "Save to be disabled after saving")

        # Closing without changes asks nothing; the next showing starts empty.
        window.activate()
        self.menu("Quest profile", "Close")
        self.wait_until(lambda: not window.visible(), "the quest window to close")
        window = self.open_quest_window()
        self.assertEqual(self.desktop.find_all("list item", "Quest   1 finish!", self.program.app()), [])

        window.activate()
        self.menu("Quest profile", "Open")
        self.choose_file("Open quest profile", path)
        self.click(self.find("list item", "Quest   1 finish!"))
        self.assertEqual(self.find("text", "Character name").queryText().getText(0, -1), "Hero")
        for box in self.step_boxes():
            self.wait_until(lambda b=box: "checked" in self.states(b), "every step box to be ticked")
            self.assertNotIn("enabled", self.states(box))


    def test_step_names_lead_to_the_monster_and_the_npc(self):
        window = self.open_quest_window()
        window.activate()
        self.menu("Quest profile", "New")
        self.click(self.find("list item", "Quest   1 still open! =>"))
        # The quest window to the lower right, clear of the world map's view
        # of the rice fields and of the town window's corner.
        h._run(["xdotool", "windowmove", str(window.id), "660", "440"], self.desktop.env)
        self.wait_until(lambda: window.geometry()[0] >= 660, "the quest window to move")
        window.activate()

        # Monster 1 is the Kkoma Demon of step 2; its row paints on the world map.
        monster = monsters()[1]["name"]
        self.assertEqual(monster, "Kkoma Demon")
        target, _, _, _, boxes = spawn_rows()[1]
        self.assertEqual(target, "world")
        self.click(self.find("push button", monster))
        wait_for_world_row(self, boxes)
        self.assertEqual(self.desktop.active_window(), window)
        # The search panel selected the monster.
        self.find("list item", monster)

        # Quest 1 names the elder in steps 1 and 3; he stands in Narootuh.
        npc = next(n for n in npcs().values() if n["name"] == "Elder Go Man-Bok")
        elder = self.desktop.find_all("push button", npc["name"], self.program.app())
        self.assertEqual(len(elder), 2)
        self.click(elder[0])
        town = self.program.wait_window("Narootuh Map")
        self.wait_until(lambda: self.desktop.active_window() == window, "the quest window to stay active")
        # A window that opens over another keeps a black face on Xvfb until
        # it is moved (see test_search).
        h._run(["xdotool", "windowmove", str(town.id), "0", "0"], self.desktop.env)
        self.wait_until(lambda: town.geometry()[0] < 20 and town.geometry()[1] < 60, "the town window to move")
        # The town's picture lies below the 64 pixels of the map switcher.
        tx, ty, _, _ = town.geometry()
        self.wait_until(lambda: is_red(self.screenshot().pixel(tx + npc["x"] + 2, ty + 64 + npc["y"] + 2)),
                        "the elder's dot to be painted red")
        self.assertFalse(is_red(self.screenshot().pixel(tx + npc["x"] - 6, ty + 64 + npc["y"] + 2)))


if __name__ == "__main__":
    h.main()
