"""What only a real desktop shows: questions and dialogs above the program's
stay-on-top map windows, the whole program going to the tray and coming back
as it was, the keyboard staying where the player works when a map window
opens, and the wheel over the map while another window of the program is
active."""

import re

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"


class Desktop(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.window = self.program.wait_window(CAPTION)
        self.window.activate()
        self.rows = spawn_rows()
        self.names = {n: m["name"] for n, m in monsters().items()}

    # -- helpers --

    def stacking(self):
        """Managed windows from bottom to top, as the window manager stacks them."""
        out = h._run(["xprop", "-root", "-notype", "_NET_CLIENT_LIST_STACKING"], self.desktop.env).stdout
        return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]

    def dungeon3_rows(self):
        """Dungeon 3 monsters, in list order, whose front floor is not the first."""
        return [n for n in range(111, 130) if self.rows[n].front > 1]

    def show_dungeon3_monster(self, number):
        self.click(self.find("radio button", "Monster"))
        self.click(self.find("radio button", "Dungeon 3"))
        self.click(self.find("list item", self.names[number]))
        return self.program.wait_window("Dungeon 3 Map")

    def front_floor_is(self, floor):
        button = self.find("check box", f"{floor}. Stock")
        return "checked" in self.desktop.states(button)

    def floor_dots_red(self, dungeon, number):
        """Whether the row's front-floor dots are red on screen. The window is
        moved to the corner first: on Xvfb a window that appears entirely over
        another keeps a black face until it is moved."""
        h._run(["xdotool", "windowmove", str(dungeon.id), "0", "0"], self.desktop.env)
        self.wait_until(lambda: dungeon.geometry()[0] < 20 and dungeon.geometry()[1] < 60,
                        "the Dungeon 3 window to move to the corner")
        bx, by, _, _ = self.desktop.extents(self.find("check box", "1. Stock"))
        px, py = bx - 381, by - 105 + 104
        front = self.rows[number].front
        boxes = [b for b in self.rows[number].boxes if b[0] == front]
        shot = self.screenshot()
        return all(is_red(shot.pixel(px + x1 + 2, py + y1 + 2)) for _, x1, y1, _, _ in boxes)

    def show_from_tray(self, icon):
        before = {w.id for w in self.program.windows()}
        self.click(icon)

        def menu():
            r = h._run(["xdotool", "search", "--class", "zor-world"], self.desktop.env, check=False)
            for wid in r.stdout.split():
                w = h.Window(self.desktop, int(wid))
                if w.id == icon.id or w.id in before or not w.visible():
                    continue
                x, y, width, height = w.geometry()
                if width > 60 and 40 < height < 200:
                    return w
            return None
        # A click that reaches the icon while it is still being embedded after
        # the windows went away opens nothing: click again until the menu is there.
        popup = None
        for attempt in range(3):
            try:
                popup = self.wait_until(menu, "the tray menu", timeout=4 * h.SCALE)
                break
            except h.Timeout:
                self.click(icon)
        if popup is None:
            popup = self.wait_until(menu, "the tray menu")
        x, y, width, height = popup.geometry()
        self.click((x + width // 2, y + 12))  # "Show programm"

    def map_scroll(self):
        """The world map's vertical scroll position."""
        # The map's own bar stands at the right of the main window's map
        # area; the floating search's list has a bar of its own.
        wx, wy, ww, wh = self.window.geometry()
        for bar in self.desktop.find_all("scroll bar", root=self.program.app()):
            x, y, w, hgt = self.desktop.extents(bar)
            if hgt > w > 0 and wx <= x < wx + ww and hgt > 200:
                return bar.queryValue().currentValue
        return None

    # -- 1: questions above every window of the program --

    def test_questions_go_above_a_stay_on_top_map_window(self):
        cases = [
            # (what is asked, how it is asked, the title of its window)
            ("the close question", lambda: self.key("alt+F4", self.window), "Warning"),
            ("the quest profile's open dialog", self.open_quest_dialog, "Open quest profile"),
        ]
        number = self.dungeon3_rows()[0]
        dungeon = self.show_dungeon3_monster(number)
        for what, ask, title in cases:
            with self.subTest(what):
                ask()
                question = self.program.wait_window(title)

                def on_top():
                    order = self.stacking()
                    return (question.id in order and dungeon.id in order and
                            order.index(question.id) > order.index(dungeon.id) and
                            self.desktop.active_window() == question)
                self.wait_until(on_top, f"{what} to be above the Dungeon 3 window and active")
                # The focus is in the question: Escape answers it.
                self.key("Escape")
                self.wait_until(lambda: not question.visible(), f"{what} to go away")
                self.assertTrue(self.program.running())
                self.assertTrue(dungeon.visible())

    def open_quest_dialog(self):
        self.window.activate()
        self.click(self.find("menu item", "Option"))
        self.click(self.find("menu item", "Quest analysis"))
        quests = self.program.wait_window("Quest Analyse")
        quests.activate()
        self.click(self.find("menu item", "Quest profile"))
        self.click(self.find("menu item", "Open"))

    # -- 2: the whole program to the tray and back --

    def test_minimise_takes_every_window_to_the_tray_and_back(self):
        icon = self.tray_icon()
        number = self.dungeon3_rows()[0]
        dungeon = self.show_dungeon3_monster(number)
        self.wait_until(lambda: self.front_floor_is(self.rows[number].front), "the row's floor in front")
        self.key("ctrl+m", self.window)
        search = self.program.wait_window("Filter")
        shown = {w.id for w in self.program.windows()}
        self.assertTrue({self.window.id, dungeon.id, search.id} <= shown, shown)

        h._run(["xdotool", "windowminimize", "--sync", str(self.window.id)], self.desktop.env, check=False)
        self.wait_until(lambda: not self.program.windows(), "only the tray icon to remain")
        self.assertTrue(icon.visible())

        self.show_from_tray(icon)
        self.wait_until(lambda: {w.id for w in self.program.windows()} == shown,
                        "exactly the windows that were shown to come back")
        # Floor, dots and the floating search are as they were.
        self.assertTrue(self.front_floor_is(self.rows[number].front))
        self.wait_until(lambda: self.floor_dots_red(dungeon, number), "the dots to be red at their places")
        self.assertNotIn("HIDDEN", self.window.prop("_NET_WM_STATE") or "")

    # -- 8: a map window opened for the player keeps the keyboard where it is --

    def test_result_click_leaves_the_keyboard_in_the_results(self):
        numbers = list(range(111, 130))  # the Dungeon 3 group, in list order
        first = self.dungeon3_rows()[0]
        dungeon = self.show_dungeon3_monster(first)
        self.assertEqual(self.desktop.active_window(), self.window)
        after = numbers[numbers.index(first) + 1]
        # Down goes to the next result, which shows its own floor; the map
        # window's switcher never sees the key.
        self.key("Down")
        self.wait_until(lambda: "selected" in self.desktop.states(self.find("list item", self.names[after])),
                        "the next result to be chosen")
        self.wait_until(lambda: self.front_floor_is(self.rows[after].front), "the next row's floor in front")
        self.assertTrue(dungeon.visible())
        self.assertEqual(self.program.wait_window("Dungeon 3 Map"), dungeon)
        self.assertEqual(self.desktop.active_window(), self.window)
        # The player's own click into the map window gives it the focus.
        self.click(self.find("check box", "1. Stock"))
        self.wait_until(lambda: self.desktop.active_window() == dungeon, "the clicked window to be active")

    # -- 9: the wheel over the map, another program window active --

    def test_wheel_scrolls_the_map_while_the_floating_search_is_active(self):
        self.key("ctrl+m", self.window)
        search = self.program.wait_window("Filter")
        self.wait_until(lambda: self.desktop.active_window() == search, "the floating search to be active")
        wx, wy, ww, wh = self.window.geometry()
        # A point of the map that the floating search does not cover.
        sx, sy, sw, sh = search.frame()
        point = next((px, py) for px in range(wx + 40, wx + ww - 40, 40) for py in range(wy + 80, wy + wh - 40, 40)
                     if not (sx <= px < sx + sw and sy <= py < sy + sh))
        before = self.map_scroll()
        self.desktop.move(*point)
        self.desktop.click(None, button=5)
        self.wait_until(lambda: self.map_scroll() == before + 20, "the map to scroll one notch")
        self.assertEqual(self.desktop.active_window(), search)


if __name__ == "__main__":
    h.main()
