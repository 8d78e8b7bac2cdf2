"""The main window on a real desktop: the tray icon and its menu, the View
menu's dungeon items and pins, and the close question."""

import re

import zorharness as h

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"


class MainWindow(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.window = self.program.wait_window(CAPTION)
        self.window.activate()

    def popup(self, exclude):
        r = h._run(["xdotool", "search", "--class", "zor-world"], self.desktop.env, check=False)
        for wid in r.stdout.split():
            w = h.Window(self.desktop, int(wid))
            if w.id in exclude or w.id == self.window.id or not w.visible():
                continue
            x, y, width, height = w.geometry()
            if width > 60 and 40 < height < 200:
                return w
        return None

    def scroll_values(self):
        bars = self.desktop.find_all("scroll bar", root=self.program.app())
        values = {}
        for bar in bars:
            x, y, w, hgt = self.desktop.extents(bar)
            if w > 0 and hgt > 0:
                values["v" if hgt > w else "h"] = bar.queryValue().currentValue
        return values

    def test_minimise_to_tray_and_show_again(self):
        icon = self.tray_icon()
        h._run(["xdotool", "windowminimize", "--sync", str(self.window.id)], self.desktop.env, check=False)
        self.wait_until(lambda: not self.window.visible(), "the main window to go to the tray")
        self.assertTrue(self.program.running())
        self.click(icon)
        # The tray menu pops up at the pointer; with the main window in the
        # tray the program has no window in the accessibility tree, so the
        # menu is found as the program's new pop-up window.
        menu = self.wait_until(lambda: self.popup(exclude={icon.id}), "the tray menu")
        x, y, width, height = menu.geometry()
        self.click((x + width // 2, y + 12))  # "Show programm", the first item
        self.wait_until(lambda: self.window.visible(), "the main window to come back")
        state = self.window.prop("_NET_WM_STATE") or ""
        self.assertNotIn("HIDDEN", state)
        x, y, width, height = self.window.geometry()
        self.assertEqual(width, 1016)

    def test_dungeon_item_scrolls_and_pin_opens_the_map(self):
        self.click(self.find("menu item", "View"))
        self.click(self.find("menu item", "Dungeon"))
        self.click(self.find("menu item", "Dungeon 2"))
        self.wait_until(lambda: self.scroll_values() == {"v": 198, "h": 223}, "the map to scroll to Dungeon 2")
        pin = self.find("image", "Dungeon 2, Level: 48 - 88")
        x, y, w, hgt = self.desktop.extents(pin)
        self.assertEqual((w, hgt), (33, 33))
        # The pin itself lies in the middle of its picture; hover, then click.
        self.desktop.move(x + 15, y + 12)
        self.desktop.move(x + 16, y + 12)
        self.click((x + 16, y + 12))
        self.program.wait_window("Dungeon 2 Map")

    def test_close_asks_and_no_keeps_running(self):
        self.key("alt+F4", self.window)
        question = self.find("label", "Are you sure to close the Programm?")
        self.assertIsNotNone(question)
        self.click(self.find("push button", re.compile("&?No")))
        self.wait_until(lambda: not self.desktop.find_all("label", "Are you sure to close the Programm?",
                                                          root=self.program.app()),
                        "the question to go away")
        self.assertTrue(self.program.running())
        self.assertTrue(self.window.visible())
        # Yes ends the program.
        self.key("alt+F4", self.window)
        self.find("label", "Are you sure to close the Programm?")
        self.click(self.find("push button", re.compile("&?Yes")))
        self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    h.main()
