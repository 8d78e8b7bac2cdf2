"""What only a real desktop shows: questions and dialogs above the program's
stay-on-top map windows, the whole program going to the tray and coming back
as it was, the keyboard staying where the player works when a map window
opens, and the wheel over the map while another window of the program is
active; unsaved macros asked about when the program ends from the tray, the
keys acting on the window in front, help coming above every window, and a
map window opened for a result keeping clear of the search window.

With ZOR_E2E_KEEP=1 the tests leave screenshots of what the player saw in the
program's working folder."""

import os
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

    def keep_screenshot(self, name):
        """A picture of the screen for a person to look at (ZOR_E2E_KEEP=1)."""
        if os.environ.get("ZOR_E2E_KEEP"):
            self.screenshot().save(os.path.join(self.program.workdir, name + ".png"))

    def menu(self, title, item, root=None):
        """Chooses an item of a window's menu bar with the pointer."""
        self.click(self.find("menu item", title, root=root))
        self.click(self.find("menu item", item))

    def open_macros(self):
        """The macro editor with the game's macro file open and a line typed
        at its end; returns the editor, its text node and the file's bytes."""
        game = os.path.join(self.desktop.env["HOME"], ".wine", "drive_c", "Programme", "ZorOnlineEng")
        os.makedirs(game, exist_ok=True)
        path = os.path.join(game, "chttingmacro.ini")
        original = b"[chat]\r\nF1=hello\r\n"
        with open(path, "wb") as f:
            f.write(original)
        self.window.activate()
        self.menu("Option", "ZOR macros")
        editor = self.program.wait_window("ZOR Macros")
        node = self.find(None, "ZOR Macros", root=self.program.app())
        self.menu("File", "Open macrolist", root=node)
        dialog = self.program.wait_window("Open")
        self.click(self.find("list item", "chttingmacro.ini"))
        self.click(self.find("push button", "Open"))
        self.wait_until(lambda: not dialog.visible(), "the open dialog to close")
        memo = self.find("text", None, root=node)
        self.wait_until(lambda: "F1=hello" in self.text_of(memo), "the macro text in the editor")
        self.click(memo)
        self.key("ctrl+End", editor)
        h._run(["xdotool", "type", "--delay", "20", "F2=gl hf"], self.desktop.env)
        self.wait_until(lambda: self.text_of(memo).endswith("F2=gl hf"), "the typed line in the editor")
        return editor, memo, path, original

    def text_of(self, node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def close_from_tray(self, icon):
        """Chooses "Close", the last item of the tray icon's menu."""
        x, y, width, height = self.open_tray_menu(icon)
        self.click((x + width // 2, y + height - 12))

    def question(self, text):
        """Waits for the message box that asks `text`; returns its window."""
        box = self.program.wait_window("Warning")
        self.find("label", text)
        return box

    def checked(self, item):
        return "checked" in self.desktop.states(self.find("menu item", item, showing=False))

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
        x, y, width, height = self.open_tray_menu(icon)
        self.click((x + width // 2, y + 12))  # "Show programm"

    def open_tray_menu(self, icon):
        """Opens the tray icon's menu; returns where it is on the screen."""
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
        return popup.geometry()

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

    # -- unsaved macros when the program ends --

    def test_ending_from_the_tray_asks_about_unsaved_macros_first(self):
        icon = self.tray_icon()
        editor, memo, path, original = self.open_macros()
        typed = self.text_of(memo)

        # No: the program goes on, with the text as it was and nothing written.
        self.close_from_tray(icon)
        box = self.question("Are you sure to close the macro liste?")
        self.keep_screenshot("macro-question")
        self.click(self.find("push button", "No"))
        self.wait_until(lambda: not box.visible(), "the question to go away")
        self.assertTrue(self.program.running())
        self.assertTrue(editor.visible())
        self.assertEqual(self.text_of(memo), typed)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), original)

        # Yes lets the macros go; the program's own question follows.
        self.close_from_tray(icon)
        box = self.question("Are you sure to close the macro liste?")
        self.click(self.find("push button", "Yes"))
        self.question("Are you sure to close the Programm?")
        self.click(self.find("push button", "Yes"))
        self.assertEqual(self.program.wait_exit(), 0)

    # -- keys act on the window in front --

    def test_keys_act_on_the_window_in_front(self):
        editor, memo, _, _ = self.open_macros()
        typed = self.text_of(memo)
        # In the macro editor the main window's Ctrl+L and Ctrl+R do nothing.
        self.key("ctrl+l")
        self.key("ctrl+r")
        self.key("ctrl+m")
        self.assertEqual(self.desktop.active_window(), editor)
        self.assertTrue(self.checked("Quick bar"))
        self.assertFalse(self.checked("Grid"))
        self.assertFalse(self.checked("Map max/min"))
        self.assertEqual(self.text_of(memo), typed)
        self.assertTrue(self.find("check box", "Show all towns!"))  # the quick bar is still shown

        # Ctrl+Plus in Dungeon 1 zooms Dungeon 1, not the world map.
        self.window.activate()
        self.menu("View", "Maps")
        dungeon = self.program.wait_window("Dungeon 1 Map")
        node = self.find("filler", "Dungeon 1 Map", root=self.program.app())
        self.assertEqual(self.desktop.find_all("scroll bar", root=node), [])
        self.key("ctrl+plus", dungeon)
        self.wait_until(lambda: len(self.desktop.find_all("scroll bar", root=node)) == 2,
                        "the zoomed Dungeon 1 map to show its scroll bars")
        self.keep_screenshot("dungeon1-zoomed")
        self.assertEqual(self.desktop.find_all("label", re.compile(r"Zoom \d+%")), [])
        self.key("ctrl+0", dungeon)
        self.wait_until(lambda: not self.desktop.find_all("scroll bar", root=node),
                        "Dungeon 1 back at 100 %")
        # In the main window the keys zoom the world map, as before.
        self.key("ctrl+plus", self.window)
        self.find("label", "Zoom 125%")
        self.assertEqual(self.desktop.find_all("scroll bar", root=node), [])

    # -- a window the player opens comes to the front --

    def test_help_comes_above_the_stay_on_top_windows(self):
        dungeon = self.show_dungeon3_monster(self.dungeon3_rows()[0])
        self.window.activate()
        self.menu("Option", "Quest analysis")
        quests = self.program.wait_window("Quest Analyse")
        self.wait_until(lambda: self.desktop.active_window() == quests, "the quest window to be active")

        self.key("F1")
        faq = self.program.wait_window("Answers on questions")

        def in_front():
            order = self.stacking()
            return (all(w.id in order for w in (faq, quests, dungeon)) and
                    order.index(faq.id) > max(order.index(quests.id), order.index(dungeon.id)) and
                    self.desktop.active_window() == faq)
        self.wait_until(in_front, "the FAQ to be above the quest and Dungeon 3 windows and active")
        self.keep_screenshot("faq-in-front")
        # Once the player turns to another window, the FAQ is an ordinary window again.
        quests.activate()
        self.wait_until(lambda: self.stacking().index(quests.id) > self.stacking().index(faq.id),
                        "the quest window to come above the FAQ")

    # -- a map window opened for a result keeps clear of the search window --

    def test_result_window_keeps_clear_of_the_floating_search_and_comes_back_in_order(self):
        icon = self.tray_icon()
        self.key("ctrl+m", self.window)
        search = self.program.wait_window("Filter")
        # The first monster of the Dungeon 1 group: its window fits beside the
        # Filter window on this screen.
        self.click(self.find("radio button", "Monster"))
        self.click(self.find("radio button", "Dungeon 1"))
        self.click(self.find("list item", self.names[79]))
        dungeon = self.program.wait_window("Dungeon 1 Map")
        self.wait_until(lambda: self.desktop.active_window() == search, "the search window to stay active")

        def apart(a, b):
            ax, ay, aw, ah = a.frame()
            bx, by, bw, bh = b.frame()
            return ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay
        self.wait_until(lambda: apart(dungeon, search), "the Dungeon 1 window to keep clear of the Filter window")
        self.keep_screenshot("result-beside-filter")

        def order():
            stack = self.stacking()
            return [w for w in stack if w in (search.id, dungeon.id)]
        before = order()
        self.assertEqual(before, [search.id, dungeon.id])
        h._run(["xdotool", "windowminimize", "--sync", str(self.window.id)], self.desktop.env, check=False)
        self.wait_until(lambda: not self.program.windows(), "only the tray icon to remain")
        self.show_from_tray(icon)
        self.wait_until(lambda: dungeon.visible() and search.visible(), "both windows to come back")
        self.wait_until(lambda: order() == before, "the windows to lie on one another as before")
        self.assertTrue(apart(dungeon, search))


if __name__ == "__main__":
    h.main()
