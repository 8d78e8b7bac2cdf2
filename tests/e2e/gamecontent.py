"""The game content the end-to-end tests check the screen against, read from
the plain sources the program's data is made of: the monsters and their drops,
the NPCs and their places, and the compiled-in spawn table."""

import collections
import os
import re

SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

# One spawn row: its target window, front floor, world view (vertical and
# horizontal scroll position) and dot boxes as (floor, x1, y1, x2, y2); floor
# 0 where the target has one picture.
SpawnRow = collections.namedtuple("SpawnRow", "target front view_v view_h boxes")


def spawn_rows():
    """The spawn table by row number."""
    rows = {}
    with open(os.path.join(SOURCE, "src", "gamedata", "SpawnTable.txt"), encoding="ascii") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            boxes = []
            for word in words[5:]:
                layer, _, box = word.rpartition(":")
                boxes.append((int(layer) if layer else 0, *map(int, box.split(","))))
            rows[int(words[0])] = SpawnRow(words[1], int(words[2]), int(words[3]), int(words[4]), boxes)
    return rows


def monsters():
    """Name and drop text of every monster by number."""
    found = {}
    section = None
    with open(os.path.join(SOURCE, "content", "monster.ini"), encoding="cp1252") as f:
        for line in f:
            line = line.rstrip("\r\n")
            m = re.fullmatch(r"\[monster(\d+)\]", line.strip(), re.IGNORECASE)
            if m:
                section = int(m.group(1))
                found[section] = {"name": "", "drop": ""}
            elif section and "=" in line:
                key, _, value = line.partition("=")
                if key.strip().lower() in ("name", "drop"):
                    found[section][key.strip().lower()] = value
    return found


def npcs():
    """Name and place (x, y on its map) of every NPC by number."""
    found = {}
    section = None
    with open(os.path.join(SOURCE, "content", "npc.ini"), encoding="cp1252") as f:
        for line in f:
            line = line.rstrip("\r\n")
            m = re.fullmatch(r"\[npc(\d+)\]", line.strip(), re.IGNORECASE)
            if m:
                section = int(m.group(1))
                found[section] = {"name": "", "x": 0, "y": 0}
            elif section and "=" in line:
                key, _, value = line.partition("=")
                key = key.strip().lower()
                if key == "name":
                    found[section]["name"] = value
                elif key in ("x", "y"):
                    found[section][key] = int(value)
    return found


def is_red(colour):
    """True for the red of a spawn dot, as a screenshot shows it."""
    r, g, b = colour
    return r > 180 and g < 80 and b < 80


def wait_for_world_row(test, boxes):
    """Waits until the world map has scrolled to a spawn row (its top-left
    corner moves off the screen) and every dot of the row's `boxes` is
    painted red; returns the map's screen place, x and y."""
    world = test.find("filler", "World map")
    test.wait_until(lambda: test.desktop.extents(world)[1] < -200, "the map to scroll to the spawns")
    mx, my, _, _ = test.desktop.extents(world)

    def all_red():
        shot = test.screenshot()
        return all(is_red(shot.pixel(mx + x1 + 2, my + y1 + 2)) for _, x1, y1, _, _ in boxes)
    test.wait_until(all_red, "every dot of the row to be painted red")
    return mx, my
