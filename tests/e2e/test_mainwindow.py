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

    def tray_icon(self):
        """The tray icon's window: embedded in the tray, named after the program."""
        def lookup():
            r = h._run(["xdotool", "search", "--name", "^ZOR-World$"], self.desktop.env, check=False)
            for wid in r.stdout.split():
                w = h.Window(self.desktop, int(wid))
                x, y, width, height = w.geometry()
                if w.visible() and width <= 64 and height <= 64 and x >= 0 and y >= 0:
                    return w
            return None
        return self.wait_until(lookup, "the tray icon")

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
        self.click(self.find("menu item", "Show programm"))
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
        pin = self.find("label", "Dungeon 2, Level: 48 - 88")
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
