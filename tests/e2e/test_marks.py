"""The player's marks on a real desktop: the world map's context menu marks
the spot under the pointer with a note, the flag shows there in the chosen
colour, and resting on it shows the note. The mark outlives the program: at
the next start the flag and its note are back."""

import os
import re

import zorharness as h

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"
CLOSE_QUESTION = "Are you sure to close the Programm?"
# The palette's first colour, which a new mark gets unless another is chosen.
FIRST_COLOUR = (0xFF, 0xD4, 0x00)


class Marks(h.DesktopTestCase):

    def flag_pixels(self, x, y):
        """How many pixels of the first colour lie in the flag's reach above
        and right of the screen point (x, y)."""
        shot = self.screenshot()
        return sum(1 for px in range(x - 2, x + 14) for py in range(y - 18, y + 2)
                   if h.close_colour(shot.pixel(px, py), FIRST_COLOUR, 8))

    def rest_on_flag(self, spot):
        """Brings the pointer from beside the flag to rest on it; its note shows."""
        self.desktop.move(spot[0] + 30, spot[1] + 30)
        self.desktop.move(spot[0] + 3, spot[1] - 10)
        self.find("tool tip", re.compile("Herbs by the river"))

    def test_mark_here_flags_the_spot_and_names_its_note(self):
        program = self.start_program()
        main = program.wait_window(CAPTION)
        main.activate()
        self.wait_until(lambda: self.desktop.active_window() == main, "the main window to be active")
        x, y, w, hgt = main.geometry()
        spot = (x + 300, y + 300)
        self.assertEqual(self.flag_pixels(*spot), 0)

        # The menu's first item is "Mark here…"; its dialog takes the note.
        below = self.screenshot().region(spot[0] + 5, spot[1] + 5, 40, 20)
        self.click(spot, button=3)
        self.wait_until(lambda: self.screenshot().region(spot[0] + 5, spot[1] + 5, 40, 20) != below,
                        "the menu at the pointer")
        self.key("Down")
        self.key("Return")
        dialog = program.wait_window("Mark here")
        h._run(["xdotool", "type", "--delay", "20", "Herbs by the river"], self.desktop.env)
        self.key("Return")
        self.wait_until(lambda: not dialog.visible(), "the dialog to close")

        # The flag stands on the spot, its foot where the pointer was.
        self.wait_until(lambda: self.flag_pixels(*spot) > 20, "the flag on the spot")
        # Resting on the flag shows its note.
        self.rest_on_flag(spot)

        # The program ends; the mark is kept in the player's marks file.
        self.key("alt+F4", main)
        self.find("label", CLOSE_QUESTION)
        self.click(self.find("push button", re.compile("&?Yes")))
        self.assertEqual(program.wait_exit(), 0)
        with open(os.path.join(program.workdir, "marks.json"), encoding="utf-8") as f:
            self.assertIn("Herbs by the river", f.read())

        # At the next start the main window comes back where it was, with
        # the flag on the same spot and its note.
        program = self.start_program(workdir=program.workdir)
        main = program.wait_window(CAPTION)
        self.wait_until(lambda: main.geometry()[:2] == (x, y), "the main window at its place")
        self.wait_until(lambda: self.flag_pixels(*spot) > 20, "the flag on the spot after the new start")
        self.rest_on_flag(spot)


if __name__ == "__main__":
    h.main()
