"""The last session back on a real desktop: the world map at 200 % scrolled
away from its corner with the grid on, and Dungeon 3 open at its fifth floor
where the player put it; the program ends and starts again, and the screen
shows the same map, grid, window and floor."""

import os
import re

import zorharness as h

SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
WORLD_JPG = os.path.join(SOURCE, "assets", "world.jpg")
CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"
CLOSE_QUESTION = "Are you sure to close the Programm?"
SHOTS = os.environ.get("ZOR_E2E_SHOTS", "/tmp")


class Session(h.DesktopTestCase):

    def start(self, workdir=None):
        program = self.start_program(workdir=workdir)
        main = program.wait_window(CAPTION)
        if not os.path.exists(WORLD_JPG):
            self.click(self.find("push button", "OK"))
        return program, main

    def checked(self, role, name):
        return "checked" in self.desktop.states(self.find(role, name, showing=False))

    def view_item(self, name):
        self.click(self.find("menu item", "View"))
        self.click(self.find("menu item", name))

    def map_view(self):
        """The map viewport's place on the screen and the map's offset and
        size in it."""
        world = self.find("filler", "World map")
        vx, vy, vw, vh = self.desktop.extents(world.parent)
        mx, my, mw, mh = self.desktop.extents(world)
        return (vx, vy, vw, vh), (mx - vx, my - vy, mw, mh)

    def drag_map(self, dx, dy, steps):
        """Drags the map with the left button, `steps` pointer moves of
        (dx, dy) from the viewport's lower right part."""
        (vx, vy, vw, vh), _ = self.map_view()
        x, y = vx + vw - 40, vy + vh - 40
        moves = []
        for step in range(1, steps + 1):
            moves += ["mousemove", str(x + dx * step), str(y + dy * step), "sleep", "0.01"]
        self.desktop.move(x, y)
        h._run(["xdotool", "mousedown", "1"] + moves + ["mouseup", "1"], self.desktop.env)

    def end(self, program, main):
        self.key("alt+F4", main)
        self.find("label", CLOSE_QUESTION)
        self.click(self.find("push button", re.compile("&?Yes")))
        self.assertEqual(program.wait_exit(), 0)

    def test_map_grid_and_dungeon_floor_come_back(self):
        program, main = self.start()
        main.activate()

        # Dungeon 3 through "Maps" and the switcher, at its fifth floor, moved
        # to a place of the player's.
        self.view_item("Maps")
        program.wait_window("Dungeon 1 Map")
        box = self.find("combo box", "Dungeons")
        bx, by, bw, bh = self.desktop.extents(box)
        self.click((bx + bw - 8, by + bh // 2))
        self.click(self.find("list item", "Dungeon 3"))
        dungeon3 = program.wait_window("Dungeon 3 Map")
        self.click(self.find("check box", "5. Stock"))
        self.wait_until(lambda: self.checked("check box", "5. Stock"), "the fifth floor in front")
        h._run(["xdotool", "windowmove", str(dungeon3.id), "700", "420"], self.desktop.env)
        self.wait_until(lambda: abs(dungeon3.geometry()[0] - 700) < 20, "Dungeon 3 to move")

        # The map at 200 %, dragged down and right, the grid on.
        main.activate()
        for _ in range(8):
            if self.desktop.find_all("label", "Zoom 200%", root=program.app()):
                break
            self.view_item("Zoom in")
        self.find("label", "Zoom 200%")
        self.key("ctrl+r", main)
        self.wait_until(lambda: self.checked("menu item", "Grid"), "the grid to show")
        _, (ox, oy, _, _) = self.map_view()
        self.drag_map(-4, -5, 70)
        self.wait_until(lambda: self.map_view()[1][0] < ox - 200 and self.map_view()[1][1] < oy - 200,
                        "the map to scroll")

        viewport, offset = self.map_view()
        vx, vy, vw, vh = viewport
        main_place = main.geometry()
        dungeon3_place = dungeon3.geometry()
        self.desktop.move(5, 1000)
        before = self.screenshot()
        before.save(os.path.join(SHOTS, "zor-session-before.png"))
        self.end(program, main)
        self.assertTrue(os.path.isfile(os.path.join(program.workdir, "session.ini")))

        program, main = self.start(program.workdir)
        dungeon3 = program.wait_window("Dungeon 3 Map")
        self.find("label", "Zoom 200%")
        self.assertTrue(self.checked("menu item", "Grid"))
        self.assertTrue(self.checked("check box", "5. Stock"))
        self.assertFalse(self.checked("check box", "1. Stock"))
        self.assertTrue(self.checked("menu item", "Maps"))
        self.assertEqual(self.map_view(), (viewport, offset))
        self.assertEqual(main.geometry(), main_place)
        self.assertEqual(dungeon3.geometry(), dungeon3_place)

        # The map's viewport looks as it did: the same picture, grid lines
        # and all.
        self.desktop.move(5, 1000)
        samples = [(x, y) for y in range(4, vh - 4, 13) for x in range(4, vw - 4, 17)]

        def same_view():
            after = self.screenshot()
            same = sum(h.close_colour(after.pixel(vx + x, vy + y), before.pixel(vx + x, vy + y), 16)
                       for x, y in samples)
            return same >= 0.98 * len(samples)
        self.wait_until(same_view, "the map to look as before the end")
        self.screenshot().save(os.path.join(SHOTS, "zor-session-after.png"))


if __name__ == "__main__":
    h.main()
