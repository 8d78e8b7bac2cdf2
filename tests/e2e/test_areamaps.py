"""Area map windows on a real desktop: "Maps" opens Dungeon 1, its switcher
leads to Dungeon 3, the floor buttons flip the floors, and the screen shows
each floor's picture."""

import os

import zorharness as h

SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
WORLD_JPG = os.path.join(SOURCE, "assets", "world.jpg")
AREAS = os.path.join(SOURCE, "assets", "areas")
CAPTION = r"ZOR-World - \d{2}:\d{2}:\d{2}"
FLOOR_TOP = 104  # the floors of Dungeon 3 lie at 0,104 of the window, 380 x 380


class AreaMaps(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.main = self.program.wait_window(CAPTION)
        if not os.path.exists(WORLD_JPG):
            self.click(self.find("push button", "OK"))
        self.main.activate()

    def maps_checked(self):
        return "checked" in self.desktop.states(self.find("menu item", "Maps", showing=False))

    def move_to_corner(self, window):
        """Moves the window to the screen's top-left corner. On the test
        desktop (Xvfb) a window that opens entirely over another one keeps a
        black face until it is moved; the player's desktop shows it at once."""
        h._run(["xdotool", "windowmove", str(window.id), "0", "0"], self.desktop.env)
        self.wait_until(lambda: window.geometry()[0] < 20 and window.geometry()[1] < 60,
                        f"{window.title()} to move to the corner")

    def client_origin(self):
        """Where the Dungeon 3 window's client area lies on the screen, found
        from its first floor button (at 381,105 of the client area)."""
        x, y, _, _ = self.desktop.extents(self.find("check box", "1. Stock"))
        return x - 381, y - 105

    def shows_picture(self, picture, top):
        """True when the screen shows `picture` at (0, top) of the Dungeon 3
        window's client area."""
        x, y = self.client_origin()
        shot = self.screenshot()
        samples = [(px, py) for py in range(3, picture.height - 3, 17) for px in range(3, picture.width - 3, 19)]
        same = sum(h.close_colour(shot.pixel(x + px, y + top + py), picture.pixel(px, py), 12)
                   for px, py in samples)
        return same >= 0.97 * len(samples)

    def test_switcher_opens_dungeon_3_and_its_floor_buttons_flip_the_floors(self):
        self.click(self.find("menu item", "View"))
        self.click(self.find("menu item", "Maps"))
        dungeon1 = self.program.wait_window("Dungeon 1 Map")
        self.assertTrue(self.maps_checked())
        self.move_to_corner(dungeon1)

        # The first box of the switcher, opened at its arrow; then the entry.
        box = self.find("combo box", "Dungeons")
        bx, by, bw, bh = self.desktop.extents(box)
        self.click((bx + bw - 8, by + bh // 2))
        self.click(self.find("list item", "Dungeon 3"))

        dungeon3 = self.program.wait_window("Dungeon 3 Map")
        self.wait_until(lambda: not dungeon1.visible(), "the Dungeon 1 window to close")
        self.assertEqual(dungeon3.geometry()[2:], (463, 484))
        self.assertEqual([w.title() for w in self.program.windows() if w.title().endswith(" Map")],
                         ["Dungeon 3 Map"])
        # Dungeon 3 puts "Dungeons" back into its own box; "Maps" stays checked.
        self.find("combo box", "Dungeons")
        self.assertTrue(self.maps_checked())
        self.move_to_corner(dungeon3)

        floor1 = h.load_picture(os.path.join(AREAS, "dungeon3", "1.jpg"))
        floor8 = h.load_picture(os.path.join(AREAS, "dungeon3", "8.jpg"))
        self.wait_until(lambda: self.shows_picture(floor1, FLOOR_TOP), "floor 1 on the screen")
        x, y = self.client_origin()
        self.screenshot().save(os.path.join(self.program.workdir, "dungeon3-floor1.png"), crop=(x, y, 463, 484))

        self.click(self.find("check box", "8. Stock"))
        self.wait_until(lambda: self.shows_picture(floor8, FLOOR_TOP), "floor 8 on the screen")
        self.assertIn("checked", self.desktop.states(self.find("check box", "8. Stock")))
        self.assertNotIn("checked", self.desktop.states(self.find("check box", "1. Stock")))


if __name__ == "__main__":
    h.main()
