"""Map dots name themselves on a real desktop in every window of the program,
active or not: the area window the program opens for a result does not take
the focus, and its dots still show their tooltips while the main window stays
the active one."""

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"


class MapTips(h.DesktopTestCase):

    def red_spot(self, window):
        """The screen point in the middle of a spawn dot inside the window's
        client area, or None while there is none."""
        x, y, w, hgt = window.geometry()
        shot = self.screenshot()
        for py in range(y, min(y + hgt, shot.height) - 4):
            for px in range(x, min(x + w, shot.width) - 4):
                # A dot is 5 x 5 with a black rim: its red inside is 3 x 3.
                if is_red(shot.pixel(px, py)) and is_red(shot.pixel(px + 2, py + 2)):
                    return px + 1, py + 1
        return None

    def test_dot_in_an_area_window_opened_for_a_result_shows_its_tooltip(self):
        program = self.start_program()
        main = program.wait_window(CAPTION)
        main.activate()
        self.wait_until(lambda: self.desktop.active_window() == main, "the main window to be active")

        # A Dungeon 1 monster from its group: the program opens the Dungeon 1
        # window for it and leaves the focus in the main window.
        number = next(n for n, row in sorted(spawn_rows().items()) if row.target == "dungeon1" and row.boxes)
        name = monsters()[number]["name"]
        self.click(self.find("radio button", "Monster"))
        self.click(self.find("radio button", "Dungeon 1"))
        self.click(self.find("list item", name))
        dungeon = program.wait_window("Dungeon 1 Map")
        # On the test desktop (Xvfb) a window that opens over another keeps a
        # black face until it is moved; the player's desktop shows it at once.
        h._run(["xdotool", "windowmove", str(dungeon.id), "0", "0"], self.desktop.env)
        self.wait_until(lambda: dungeon.geometry()[0] < 20 and dungeon.geometry()[1] < 60,
                        "the Dungeon 1 window to move to the corner")
        self.assertEqual(self.desktop.active_window(), main)

        spot = self.wait_until(lambda: self.red_spot(dungeon), "a red dot in the Dungeon 1 window")
        # The pointer comes from beside the dot and rests on it.
        self.desktop.move(spot[0] - 30, spot[1] - 30)
        self.desktop.move(*spot)
        tip = self.find("tool tip", f"{name}, Dungeon 1")
        self.assertTrue(self.desktop.active_window() == main, "the main window stays active")
        # The tip shows beside the pointer, on the screen.
        tx, ty, tw, th = self.desktop.extents(tip)
        self.assertTrue(tw > 0 and th > 0)
        self.assertLess(abs(tx - spot[0]) + abs(ty - spot[1]), 120)


if __name__ == "__main__":
    h.main()
