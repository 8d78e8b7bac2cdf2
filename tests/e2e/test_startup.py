"""Start-up as a player sees it: the main window with the clock caption and the
world map, one copy per user, and a fresh start after a killed copy."""

import os
import re

import zorharness as h

SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
WORLD_JPG = os.path.join(SOURCE, "assets", "world.jpg")
CAPTION = r"ZOR-World - \d{2}:\d{2}:\d{2}"


class StartUp(h.DesktopTestCase):

    def test_main_window_shows_clock_caption_and_world_map(self):
        program = self.start_program()
        window = program.wait_window(CAPTION)
        first = window.title()
        self.wait_until(lambda: window.title() != first, "the clock in the caption to move on", timeout=5)
        self.assertRegex(window.title(), "^" + CAPTION + "$")
        self.assertEqual(window.prop("WM_CLASS"), '"zor-world", "ZOR-World"')
        self.assertEqual(window.geometry()[2], 1016)
        # The desktop gets the program's icon a moment after the first frame.
        self.wait_until(lambda: window.icon_size() == (256, 256), "the window to carry the program's icon",
                        timeout=5)

        view = self.find("filler", "World map")
        vx, vy, vw, vh = self.desktop.extents(view.parent)  # the visible part of the map
        self.assertGreater(vw, 500)
        self.assertGreater(vh, 400)
        mx, my, _, _ = self.desktop.extents(view)

        if not os.path.exists(WORLD_JPG):
            # Without its picture the program says which one is missing.
            self.find("label", re.compile(r'.*"?:/assets/world\.jpg"?.*'))
            return
        self.assertEqual(program.windows(), [window], "only the main window is visible")
        picture = h.load_picture(WORLD_JPG)

        def shows_the_map():
            shot = self.screenshot()
            samples = [(x, y) for y in range(vy + 5, vy + vh - 5, 23) for x in range(vx + 5, vx + vw - 5, 29)]
            same = sum(h.close_colour(shot.pixel(x, y), picture.pixel(x - mx, y - my), 12) for x, y in samples)
            colours = shot.colours(vx, vy, vw, vh, step=7)
            return same >= 0.97 * len(samples) and len(colours) > 100
        self.wait_until(shows_the_map, "the screen to show the world map at its top-left corner")

    def test_second_copy_ends_at_once_without_a_window(self):
        first = self.start_program()
        first.wait_window(CAPTION)
        windows = first.windows()
        everything = self.desktop.windows()

        second = self.start_program(workdir=first.workdir)
        self.assertEqual(second.wait_exit(timeout=10), 0)
        self.assertEqual(second.output(), "")

        # A second copy does not even start the window toolkit: it ends the
        # same way when no display can be reached at all.
        third = self.start_program(workdir=first.workdir, extra_env={"DISPLAY": ":4242"})
        self.assertEqual(third.wait_exit(timeout=10), 0)
        self.assertEqual(third.output(), "")

        self.assertTrue(first.running())
        self.assertEqual(first.windows(), windows)
        self.assertEqual(self.desktop.windows(), everything)

    def test_start_after_killed_copy_works(self):
        first = self.start_program()
        first.wait_window(CAPTION)
        first.kill()

        again = self.start_program(workdir=first.workdir)
        again.wait_window(CAPTION)
        self.assertTrue(again.running())
        self.assertTrue(os.path.isdir(os.path.join(again.workdir, "questprofile")))


if __name__ == "__main__":
    h.main()
