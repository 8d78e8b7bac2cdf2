"""Takes the README's screenshot: ZOR-World with its town and dungeon pins,
framed as on a desktop.

    ZOR_E2E_BUILD_DIR=build /usr/bin/python3 tests/e2e/screenshot.py docs/screenshot.png
"""

import sys

import zorharness as h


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
        desktop.move(*window.geometry()[:2])  # no hover label in the picture
        shot = h.wait_until(lambda: desktop.screenshot(), "a screenshot")
        shot.save(target, crop=window.frame())
    finally:
        desktop.stop()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "docs/screenshot.png")
