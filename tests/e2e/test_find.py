"""The find box as a player uses it: Ctrl+F, a few letters, Enter, and the
answer is on screen, with the focus still in the box for the next search."""

import os

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"
SHOTS = os.environ.get("ZOR_E2E_SHOTS")  # a folder to keep screenshots in, for a look


class Find(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.window = self.program.wait_window(CAPTION)
        self.window.activate()

    def find_text(self, text):
        """Ctrl+F, the text typed, Enter."""
        self.key("ctrl+f", self.window)
        box = self.find("text", "Find")
        self.wait_until(lambda: "focused" in self.desktop.states(box), "Ctrl+F to put the focus in the find box")
        h._run(["xdotool", "type", "--delay", "30", text], self.desktop.env)
        self.wait_until(lambda: box.queryText().getText(0, -1) == text, f"the box to read {text!r}")
        found = self.find("list", "Found")
        # The list shows its rows: its first row's kind tag is painted.
        fx, fy, fw, fh = self.desktop.extents(found)
        self.wait_until(lambda: self.screenshot().pixel(fx + 10, fy + 12) != (0, 0, 0), "the list to be painted")
        self.keep_shot(f"typed-{text}")
        self.key("Return")
        return box

    def keep_shot(self, name):
        if SHOTS:
            self.screenshot().save(os.path.join(SHOTS, f"find-{name}.png"))

    def assert_focus_back(self, box, text):
        self.wait_until(lambda: "focused" in self.desktop.states(box), "the focus to come back to the box")
        self.assertEqual(self.desktop.active_window(), self.window)
        selection = box.queryText().getSelection(0)
        self.assertEqual((selection[0], selection[1]), (0, len(text)))

    def map_origin(self):
        """Where the map's top-left corner is on screen, scrolled."""
        return self.desktop.extents(self.find("filler", "World map"))[:2]

    def test_monster_shows_its_dots(self):
        number = next(n for n, m in monsters().items() if m["name"].lower().startswith("kkoma"))
        row = spawn_rows()[number]
        self.assertEqual(row.target, "world")
        box = self.find_text("kkoma")
        world = self.find("filler", "World map")
        self.wait_until(lambda: self.desktop.extents(world)[:2] != (0, 0) or row.view_v == 0,
                        "the map to scroll to the spawns")

        def all_red():
            mx, my = self.map_origin()
            shot = self.screenshot()
            return all(is_red(shot.pixel(mx + x1 + 2, my + y1 + 2)) for _, x1, y1, _, _ in row.boxes)
        self.wait_until(all_red, "every dot of the monster's spawn row to be red")
        self.keep_shot("kkoma")
        self.assert_focus_back(box, "kkoma")
        # The search panel selected the monster.
        self.assertIn("selected", self.desktop.states(self.find("list item", monsters()[number]["name"])))

    def test_grid_cell_comes_to_the_middle(self):
        box = self.find_text("E5")
        # E/5: rows start at 271 and 340, columns at 274 and 341 (the grid's tables).
        cx, cy = (274 + 341) / 2, (271 + 340) / 2
        bars = [self.desktop.extents(b) for b in self.desktop.find_all("scroll bar", root=self.program.app())]
        vertical = next(b for b in bars if b[3] > b[2])
        horizontal = next(b for b in bars if b[2] > b[3])
        middle = (horizontal[0] + horizontal[2] / 2, vertical[1] + vertical[3] / 2)

        def centred():
            mx, my = self.map_origin()
            return abs(mx + cx - middle[0]) <= 2 and abs(my + cy - middle[1]) <= 2
        self.wait_until(centred, "the view to be centred on E/5")
        self.keep_shot("E5")
        self.assert_focus_back(box, "E5")

    def test_item_lists_its_droppers(self):
        droppers = [m["name"] for n, m in sorted(monsters().items()) if n <= 170 and "trinket" in m["drop"].lower()]
        self.assertTrue(droppers)
        box = self.find_text("trinket")
        generator = self.program.wait_window("Drop generator")
        self.find("label", str(len(droppers)), root=self.program.app())
        self.find("list item", "Trinket")
        self.keep_shot("trinket")
        self.assertTrue(generator.visible())
        self.assert_focus_back(box, "trinket")


if __name__ == "__main__":
    h.main()
