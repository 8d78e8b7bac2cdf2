"""The program's main use, as a player does it: pick Monster, pick a group,
click a monster, and see its spawn points as red dots, on the world map or in
the dungeon window on the right floor."""

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"


class Search(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.window = self.program.wait_window(CAPTION)
        self.window.activate()
        self.rows = spawn_rows()
        self.names = {n: m["name"] for n, m in monsters().items()}

    def pick(self, group):
        self.click(self.find("radio button", "Monster"))
        self.click(self.find("radio button", group))

    def click_result(self, name):
        item = self.find("list item", name)
        self.click(item)

    def test_world_monster_shows_red_dots_where_it_spawns(self):
        self.pick("Low Classes Demon")
        self.find("label", "Contains 9 Monster")
        self.click_result(self.names[1])
        target, front, _, _, boxes = self.rows[1]
        self.assertEqual(target, "world")
        world = self.find("filler", "World map")
        # The map scrolls to the row's view: its top-left corner moves off screen.
        self.wait_until(lambda: self.desktop.extents(world)[1] < -200, "the map to scroll to the spawns")
        mx, my, _, _ = self.desktop.extents(world)

        def all_red():
            shot = self.screenshot()
            return all(is_red(shot.pixel(mx + x1 + 2, my + y1 + 2)) for _, x1, y1, _, _ in boxes)
        self.wait_until(all_red, "every dot of the row to be painted red")
        # Beside a dot the map shows through.
        shot = self.screenshot()
        _, x1, y1, _, _ = boxes[0]
        self.assertFalse(is_red(shot.pixel(mx + x1 - 6, my + y1 + 2)))

    def test_dungeon_3_monster_opens_its_window_on_its_floor(self):
        # A Dungeon 3 row whose front floor is not the first.
        number = next(n for n in range(111, 130) if self.rows[n].front > 1)
        target, front, _, _, boxes = self.rows[number]
        self.assertEqual(target, "dungeon3")
        self.pick("Dungeon 3")
        self.click_result(self.names[number])
        dungeon = self.program.wait_window("Dungeon 3 Map")
        button = self.find("check box", f"{front}. Stock")
        self.wait_until(lambda: "checked" in self.desktop.states(button), f"floor {front} to be in front")
        # On the test desktop (Xvfb) a window that opens entirely over another
        # one keeps a black face until it is moved; the player's desktop shows
        # it at once.
        h._run(["xdotool", "windowmove", str(dungeon.id), "0", "0"], self.desktop.env)
        self.wait_until(lambda: dungeon.geometry()[0] < 20 and dungeon.geometry()[1] < 60,
                        "the Dungeon 3 window to move to the corner")
        # The floor pictures lie at (0, 104) of the client area, the first
        # floor button at (381, 105).
        bx, by, _, _ = self.desktop.extents(self.find("check box", "1. Stock"))
        px, py = bx - 381, by - 105 + 104
        front_boxes = [b for b in boxes if b[0] == front]

        def all_red():
            shot = self.screenshot()
            return all(is_red(shot.pixel(px + x1 + 2, py + y1 + 2)) for _, x1, y1, _, _ in front_boxes)
        self.wait_until(all_red, "the front floor's dots to be red")
        self.assertTrue(dungeon.visible())


if __name__ == "__main__":
    h.main()
