"""The program's main use, as a player does it: pick Monster, pick a group,
click a monster, and see its spawn points as red dots, on the world map or in
the dungeon window on the right floor; and the same with the keyboard alone."""

import os

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows, wait_for_world_row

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

    def has_focus(self, node):
        return "focused" in self.desktop.states(node)

    def tab_to(self, node, what, most=15):
        """Presses Tab until `node` has the keyboard focus."""
        for _ in range(most):
            self.key("Tab")
            try:
                return self.wait_until(lambda: self.has_focus(node), what, timeout=1)
            except h.Timeout:
                continue
        self.fail(f"Tab never reached {what}")

    def world_dots_red(self, boxes):
        """Whether each dot box of a world row shows red on the screen: a
        list of booleans, one per box."""
        mx, my, _, _ = self.desktop.extents(self.find("filler", "World map"))
        shot = self.screenshot()
        return [is_red(shot.pixel(mx + x1 + 2, my + y1 + 2)) for _, x1, y1, _, _ in boxes]

    def test_world_monster_shows_red_dots_where_it_spawns(self):
        self.pick("Low Classes Demon")
        self.find("label", "Contains 9 Monster")
        self.click_result(self.names[1])
        target, front, _, _, boxes = self.rows[1]
        self.assertEqual(target, "world")
        # The map scrolls to the row's view, and the row's dots show red.
        mx, my = wait_for_world_row(self, boxes)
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

    def test_keyboard_alone_reaches_a_result_and_steps_on(self):
        found = [n for n in sorted(self.names) if "imp" in self.names[n].lower()]
        first, second = found[0], found[1]
        self.assertEqual((self.rows[first].target, self.rows[second].target), ("world", "world"))
        # The dots of the first result that the second does not share.
        seconds = {(x1, y1) for _, x1, y1, _, _ in self.rows[second].boxes}
        only_first = [b for b in self.rows[first].boxes if (b[1], b[2]) not in seconds]
        self.assertTrue(only_first)

        monster = self.find("radio button", "Monster")
        self.tab_to(monster, "the Monster radio button")
        self.key("space")
        self.wait_until(lambda: "checked" in self.desktop.states(monster), "Monster to be chosen")
        field = self.find("text", "Search text")
        self.tab_to(field, "the search field", most=1)
        for letter in "imp":
            self.key(letter)
        self.key("Return")
        self.find("label", f"Search successful - Results: {len(found)}")

        # Down goes into the results and shows the first one.
        self.key("Down")
        results = self.find("list", "Results")
        self.wait_until(lambda: self.has_focus(results), "the results to take the focus")
        self.wait_until(lambda: all(self.world_dots_red(self.rows[first].boxes)),
                        "the first result's dots to be red")
        # Down again: the next result's dots, and the first one's are gone.
        self.key("Down")
        self.wait_until(lambda: all(self.world_dots_red(self.rows[second].boxes)),
                        "the second result's dots to be red")
        self.assertFalse(any(self.world_dots_red(only_first)))
        selected = self.find("list item", self.names[second])
        self.assertIn("selected", self.desktop.states(selected))
        self.screenshot().save(os.path.join(self.program.workdir, "search-keyboard.png"))


if __name__ == "__main__":
    h.main()
