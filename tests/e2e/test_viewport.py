"""The world map viewport on a real desktop: the quick bar's grid button and
its menu item, the wheel, and the map max/min layouts with the title bar's
maximise button changing in place."""

import os

import zorharness as h

SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
WORLD_JPG = os.path.join(SOURCE, "assets", "world.jpg")
CAPTION = r"ZOR-World - \d{2}:\d{2}:\d{2}"
GRID_BUTTON = "Show and hide the grid on the map."


class Viewport(h.DesktopTestCase):

    def setUp(self):
        self.program = self.start_program()
        self.window = self.program.wait_window(CAPTION)
        if not os.path.exists(WORLD_JPG):
            # A build without the map picture says so first.
            self.click(self.find("push button", "OK"))
        self.window.activate()

    def checked(self, node):
        return "checked" in self.desktop.states(node)

    def maximisable(self):
        return "_NET_WM_ACTION_MAXIMIZE_HORZ" in (self.window.prop("_NET_WM_ALLOWED_ACTIONS") or "")

    def vertical_bar(self):
        bars = [b for b in self.desktop.find_all("scroll bar", root=self.program.app())
                if self.desktop.extents(b)[3] > self.desktop.extents(b)[2]]
        self.assertEqual(len(bars), 1)
        return bars[0]

    def test_grid_button_and_menu_item_agree(self):
        button = self.find("check box", GRID_BUTTON)
        item = self.find("menu item", "Grid", showing=False)
        self.click(button)
        self.wait_until(lambda: self.checked(button) and self.checked(item), "the grid to be switched on")
        self.key("ctrl+r", self.window)
        self.wait_until(lambda: not self.checked(button) and not self.checked(item), "the grid to be switched off")

    def test_wheel_scrolls_twenty_per_notch(self):
        bar = self.vertical_bar().queryValue()
        self.assertEqual(bar.currentValue, 0)
        # An ordinary click on the visible part of the map: no scrolling.
        self.click(self.find("filler", "World map").parent)
        for _ in range(3):
            self.click(button=5)
        self.wait_until(lambda: bar.currentValue == 60, "three notches down to scroll by 60")
        self.click(button=4)
        self.wait_until(lambda: bar.currentValue == 40, "one notch up to scroll back by 20")

    def test_map_max_min_changes_title_bar_in_place(self):
        x, y, width, height = self.window.geometry()
        self.assertEqual(width, 1016)
        hints = self.window.prop("_MOTIF_WM_HINTS")
        self.assertFalse(self.maximisable())

        self.key("ctrl+m", self.window)
        floating = self.program.wait_window("Filter")
        self.wait_until(self.maximisable, "the window manager to offer maximising")
        # The same native window stays on screen in its place.
        self.assertTrue(self.window.visible())
        self.assertEqual(self.window.geometry()[:2], (x, y))
        self.assertIn(self.window, self.program.windows())

        self.key("ctrl+m", self.window)
        self.wait_until(lambda: not floating.visible(), "the floating search window to hide")
        self.wait_until(lambda: not self.maximisable(), "the maximise button to go")
        self.assertEqual(self.window.prop("_MOTIF_WM_HINTS"), hints)
        self.assertEqual(self.window.geometry(), (x, y, width, height))


if __name__ == "__main__":
    h.main()
