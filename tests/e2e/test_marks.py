"""The player's marks on a real desktop: the world map's context menu marks
the spot under the pointer with a note, the flag shows there in the chosen
colour, and resting on it shows the note."""

import re

import zorharness as h

CAPTION = r"ZOR-World - \d{1,2}:\d{2}:\d{2}"
# The palette's first colour, which a new mark gets unless another is chosen.
FIRST_COLOUR = (0xFF, 0xD4, 0x00)


class Marks(h.DesktopTestCase):

    def flag_pixels(self, x, y):
        """How many pixels of the first colour lie in the flag's reach above
        and right of the screen point (x, y)."""
        shot = self.screenshot()
        return sum(1 for px in range(x - 2, x + 14) for py in range(y - 18, y + 2)
                   if h.close_colour(shot.pixel(px, py), FIRST_COLOUR, 8))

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
        self.desktop.move(spot[0] + 30, spot[1] + 30)
        self.desktop.move(spot[0] + 3, spot[1] - 10)
        self.find("tool tip", re.compile("Herbs by the river"))


if __name__ == "__main__":
    h.main()
