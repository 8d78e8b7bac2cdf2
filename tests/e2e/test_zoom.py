"""The zoomable world map on a real desktop: Ctrl+wheel over the map zooms
about the pointer, the status bar names the zoom, and a spawn row's dots are
red at their zoomed places; and the program on a screen at scale 2 shows the
map, sharp from its picture of twice the size."""

import os

import zorharness as h
from gamecontent import is_red, monsters, spawn_rows

SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
WORLD_JPG = os.path.join(SOURCE, "assets", "world.jpg")
WORLD_2X_JPG = os.path.join(SOURCE, "assets", "world@2x.jpg")
CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"


class Zoom(h.DesktopTestCase):

    def ctrl_wheel(self, notches):
        """Turns the wheel with Ctrl held where the pointer is: up (away from
        the user) zooms in."""
        button = "4" if notches > 0 else "5"
        env = self.desktop.env
        h._run(["xdotool", "keydown", "ctrl"], env)
        try:
            for _ in range(abs(notches)):
                h._run(["xdotool", "click", button], env)
        finally:
            h._run(["xdotool", "keyup", "ctrl"], env)

    def test_ctrl_wheel_zooms_at_the_pointer_and_the_dots_follow(self):
        program = self.start_program()
        window = program.wait_window(CAPTION)
        window.activate()
        if not os.path.exists(WORLD_JPG):
            self.click(self.find("push button", "OK"))
        names = {n: m["name"] for n, m in monsters().items()}
        rows = spawn_rows()
        target, _, _, _, boxes = rows[1]
        self.assertEqual(target, "world")
        self.click(self.find("radio button", "Monster"))
        self.click(self.find("radio button", "Low Classes Demon"))
        self.click(self.find("list item", names[1]))

        world = self.find("filler", "World map")
        vx, vy, vw, vh = self.desktop.extents(world.parent)
        self.wait_until(lambda: self.desktop.extents(world)[1] < -200, "the map to scroll to the spawns")

        # The pointer rests on the first dot; two notches zoom to 150 % about it.
        mx, my, _, _ = self.desktop.extents(world)
        _, x1, y1, x2, y2 = boxes[0]
        dot = (mx + (x1 + x2) // 2, my + (y1 + y2) // 2)
        self.assertTrue(vx <= dot[0] < vx + vw and vy <= dot[1] < vy + vh, "the first dot is in view")
        self.desktop.move(*dot)
        self.ctrl_wheel(2)
        self.find("label", "Zoom 150%")
        self.wait_until(lambda: self.desktop.extents(world)[2] == 1920, "the map to be drawn at 150 %")
        mx, my, _, _ = self.desktop.extents(world)

        def place(x, y):
            return mx + int((x + 0.5) * 1.5), my + int((y + 0.5) * 1.5)

        # The map point under the pointer stayed under it.
        px, py = place((x1 + x2) / 2 - 0.5, (y1 + y2) / 2 - 0.5)
        self.assertLessEqual(abs(px - dot[0]), 2)
        self.assertLessEqual(abs(py - dot[1]), 2)

        centres = [place((a + c) / 2 - 0.5, (b + d) / 2 - 0.5) for _, a, b, c, d in boxes]
        shown = [(x, y) for x, y in centres if vx + 3 <= x < vx + vw - 3 and vy + 3 <= y < vy + vh - 3]
        self.assertTrue(shown, "dots in view at 150 %")

        def all_red():
            shot = self.screenshot()
            return all(is_red(shot.pixel(x, y)) for x, y in shown)
        self.wait_until(all_red, "every dot in view to be red at its zoomed place")
        shot = self.screenshot()
        shot.save(os.path.join(program.workdir, "zoom-150.png"), crop=(vx, vy, vw, vh))
        # Beside the first dot the map shows through.
        bx, by = place(x1 - 6, (y1 + y2) / 2)
        self.assertFalse(is_red(shot.pixel(bx, by)))

        # Ctrl+0 brings back 100 %; the zoom leaves the status bar.
        self.key("ctrl+0", window)
        self.wait_until(lambda: self.desktop.extents(world)[2] == 1280, "the map to be back at 100 %")
        self.wait_until(lambda: not self.desktop.find_all("label", "Zoom 150%"), "the zoom to leave the status bar")

    def test_scale_factor_2_shows_the_map(self):
        if not os.path.exists(WORLD_JPG) or not os.path.exists(WORLD_2X_JPG):
            self.skipTest("the build has no world map pictures")
        program = self.start_program(extra_env={"QT_SCALE_FACTOR": "2"})
        window = program.wait_window(CAPTION)
        window.activate()
        # Twice the size in screen pixels (the screen may cut the window off).
        gx, gy, width, _ = window.geometry()
        self.assertGreater(width, 1016 * 3 // 2)
        picture = h.load_picture(WORLD_JPG)
        # The window is larger than the screen; where its map lies is found
        # by matching the picture at twice its size near the window's
        # top-left corner (the map sits below the menu and quick bar).
        samples = [(x, y) for y in range(max(gy, 0) + 260, 1000, 47) for x in range(max(gx, 0) + 12, 680, 53)]

        def best_match(shot):
            best = (0, 0, 0)
            for dy in range(40, 200):
                for dx in range(0, 8):
                    mx, my = gx + dx, gy + dy
                    same = sum(h.close_colour(shot.pixel(x, y), picture.pixel((x - mx) // 2, (y - my) // 2), 40)
                               for x, y in samples)
                    best = max(best, (same, mx, my))
            return best

        found = {}

        def map_shown():
            found["match"] = best_match(self.screenshot())
            return found["match"][0] >= 0.9 * len(samples)

        self.wait_until(map_shown, "the map to show at twice its size")
        _, mx, my = found["match"]

        # Then sharp: the map's picture of twice the size, pixel for pixel,
        # not the normal picture drawn larger.
        large = h.load_picture(WORLD_2X_JPG)
        dense = [(x, y) for y in range(max(my, 0) + 2, 1000, 7) for x in range(max(mx, 0) + 2, 680, 5)]

        def sharp_share():
            # The match at half the resolution leaves the map's place open by
            # a pixel either way.
            shot = self.screenshot()
            shares = []
            for oy in range(my - 2, my + 3):
                for ox in range(mx - 2, mx + 3):
                    shares.append(sum(h.close_colour(shot.pixel(x, y), large.pixel(x - ox, y - oy), 10)
                                      for x, y in dense if x >= ox + 2 and y >= oy + 2) / len(dense))
            return max(shares)

        self.wait_until(lambda: sharp_share() >= 0.97, "the map to show its picture of twice the size")
        self.screenshot().save(os.path.join(program.workdir, "scale-2.png"))


if __name__ == "__main__":
    h.main()
