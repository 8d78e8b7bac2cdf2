"""The drop generator as a player uses it: open it from the Option menu, pick
"Other" and "Ring", see every monster that drops a ring, pick one, and see
its drop list and its spawn points as red dots on the world map."""

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"


def inside(x, y, area):
    ax, ay, aw, ah = area
    return ax <= x < ax + aw and ay <= y < ay + ah


class DropGenerator(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.window = self.program.wait_window(CAPTION)
        self.window.activate()
        self.monsters = monsters()
        self.rows = spawn_rows()

    def rows_of(self, list_name):
        """The texts of a list's rows, scrolled out of view or not."""
        node = self.find("list", list_name)
        items = (node.getChildAtIndex(i) for i in range(node.childCount))
        return [item.name for item in items if item is not None and item.getRoleName() == "list item"]

    def move_to_bottom_right(self, window):
        """Moves the window into the screen's bottom-right corner, off the
        part of the world map where the chosen monster's dots lie. Moving it
        also gives it its face on the test desktop (Xvfb), where a window that
        opens entirely over another one stays black until it is moved."""
        fx, fy, width, height = window.frame()
        gx, gy, _, _ = window.geometry()
        # xdotool places the window's own area; the frame lies around it.
        x, y = self.desktop.width - width + gx - fx, self.desktop.height - height + gy - fy
        h._run(["xdotool", "windowmove", str(window.id), str(x), str(y)], self.desktop.env)
        self.wait_until(lambda: window.geometry()[:2] == (x, y),
                        "the drop generator to move to the corner")

    def test_ring_lists_its_monsters_then_one_shows_its_drops_and_red_dots(self):
        self.click(self.find("menu item", "Option"))
        self.click(self.find("menu item", "Drop generator"))
        drops = self.program.wait_window("Drop generator")
        self.click(self.find("menu item", "Drop information"))
        self.click(self.find("menu item", "Other"))
        self.click(self.find("list item", "Ring", root=self.find("list", "Items")))

        # Every monster whose drop text holds the letters, in any case, in table order.
        expected = [m["name"] for n, m in sorted(self.monsters.items()) if "ring" in m["drop"].lower()]
        self.assertGreater(len(expected), 1)
        self.wait_until(lambda: self.rows_of("Monsters") == expected, "the ring droppers to be listed")
        self.find("label", str(len(expected)))
        self.find("label", "Monster:")

        # The first one that spawns on the world map and has a name of its own.
        names = [m["name"] for m in self.monsters.values()]
        number = next(n for n, m in sorted(self.monsters.items())
                      if "ring" in m["drop"].lower() and self.rows[n].target == "world"
                      and names.count(m["name"]) == 1)
        name, drop = self.monsters[number]["name"], self.monsters[number]["drop"]
        self.click(self.find("list item", name, root=self.find("list", "Monsters")))
        self.wait_until(lambda: self.rows_of("Drops") == drop.split(","), f"the drop list of {name}")
        self.assertIn("Ring", self.rows_of("Drops"))

        _, _, view_v, view_h, boxes = self.rows[number]
        world = self.find("filler", "World map")
        viewport = self.desktop.extents(world.parent)
        # The map scrolls to the row's view: that point of the map lies in the view's corner.
        corner = (viewport[0] - view_h, viewport[1] - view_v)
        self.wait_until(lambda: self.desktop.extents(world)[:2] == corner, "the map to scroll to the spawns")
        self.move_to_bottom_right(drops)
        mx, my = corner
        cover = drops.frame()
        points = [(mx + x1 + 2, my + y1 + 2) for _, x1, y1, _, _ in boxes]
        for x, y in points:
            self.assertTrue(inside(x, y, viewport), f"dot at {x},{y} outside the map's view {viewport}")
            self.assertFalse(inside(x, y, cover), f"dot at {x},{y} under the drop generator {cover}")

        def all_red():
            shot = self.screenshot()
            return all(is_red(shot.pixel(x, y)) for x, y in points)
        self.wait_until(all_red, f"every dot of {name} to be painted red")
        # Beside a dot the map shows through.
        x, y = points[0]
        self.assertFalse(is_red(self.screenshot().pixel(x - 8, y)))
        self.assertTrue(drops.visible())


if __name__ == "__main__":
    h.main()
