"""Takes the README's screenshot: ZOR-World with its town and dungeon pins and
the spawn points of a monster found with the search panel, framed as on a
desktop.

    ZOR_E2E_BUILD_DIR=build /usr/bin/python3 tests/e2e/screenshot.py docs/screenshot.png
"""

import sys

import zorharness as h
from gamecontent import monsters


def main(target):
    desktop = h.Desktop().start()
    try:
        program = desktop.start_program()
        window = program.wait_window(r"ZOR-World - \d{2}:\d{2}:\d{2}")
        window.activate()
        for pin in ("Show all towns!", "Show all Dungeons!"):
            button = desktop.find("check box", pin)
            desktop.click(button)
            h.wait_until(lambda: "checked" in desktop.states(button), f"{pin} to be down")
        # The program's main use: a monster of the first group, its spawn
        # points as red dots on the map.
        desktop.click(desktop.find("radio button", "Monster"))
        desktop.click(desktop.find("radio button", "Low Classes Demon"))
        desktop.click(desktop.find("list item", monsters()[1]["name"]))
        world = desktop.find("filler", "World map")
        h.wait_until(lambda: desktop.extents(world)[1] < -200, "the map to scroll to the spawn points")
        desktop.move(*window.geometry()[:2])  # no hover label in the picture
        shot = h.wait_until(lambda: desktop.screenshot(), "a screenshot")
        shot.save(target, crop=window.frame())
    finally:
        desktop.stop()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "docs/screenshot.png")
