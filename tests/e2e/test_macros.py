"""The chat macro editor on a real desktop: the game's macro file opened
through the real open dialog (which starts in the game's folder of the Wine
prefix), a line typed, the file saved, and the bytes on disk compared."""

import os
import re

import zorharness as h

CAPTION = r"ZOR-World - \d{2}:\d{2}:\d{2}"
# Mixed line breaks, as files edited by different tools have them.
ORIGINAL = b"[chat]\r\nF1=hello\nF2=pp D3?\r"
SAVED = b"[chat]\r\nF1=hello\r\nF2=pp D3?\r\nF3=gl hf\r\n"


class MacroEditor(h.DesktopTestCase):

    def setUp(self):
        home = self.desktop.env["HOME"]
        game = os.path.join(home, ".wine", "drive_c", "Programme", "ZorOnlineEng")
        os.makedirs(game, exist_ok=True)
        self.path = os.path.join(game, "chttingmacro.ini")
        with open(self.path, "wb") as f:
            f.write(ORIGINAL)
        self.program = self.start_program()
        self.main = self.program.wait_window(CAPTION)

    def menu(self, window, title, item):
        """Chooses a menu item of one window's menu bar with the pointer."""
        window_node = self.find("filler", window) if isinstance(window, str) else window
        self.click(self.find("menu item", title, root=window_node))
        node = self.find("menu item", item, root=self.program.app())
        self.click(node)

    def memo_text(self, memo):
        text = memo.queryText()
        return text.getText(0, text.characterCount)

    def test_open_type_a_line_and_save(self):
        self.main.activate()
        self.click(self.find("menu item", "Option"))
        self.click(self.find("menu item", "ZOR macros"))
        editor = self.program.wait_window("ZOR Macros")
        editor_node = self.find(None, "ZOR Macros", root=self.program.app())

        # Before a file is chosen nothing can be typed or saved.
        self.click(self.find("menu item", "File", root=editor_node))
        save = self.find("menu item", "Save macroliste")
        self.assertNotIn("enabled", self.desktop.states(save))
        self.click(self.find("menu item", "Open macrolist"))

        # The real dialog starts in the game's folder inside the Wine prefix,
        # offers the file's name and lists only that file.
        dialog = self.program.wait_window("Open")
        listed = self.find("list item", "chttingmacro.ini", root=self.program.app())
        name = self.find("text", re.compile(r"File name:?"), root=self.program.app())
        self.assertEqual(self.memo_text(name), "chttingmacro.ini")
        self.click(listed)
        self.click(self.find("push button", "Open", root=self.program.app()))
        self.wait_until(lambda: not dialog.visible(), "the open dialog to close")

        memo = self.find("text", None, root=editor_node)
        self.wait_until(lambda: "F2=pp D3?" in self.memo_text(memo), "the macro text in the editor")
        self.assertEqual(self.memo_text(memo), "[chat]\nF1=hello\nF2=pp D3?\n")

        # Type a line at the end, as the player does.
        self.click(memo)
        self.key("ctrl+End", editor)
        h._run(["xdotool", "type", "--delay", "20", "F3=gl hf"], self.desktop.env)
        self.key("Return")
        self.wait_until(lambda: self.memo_text(memo).endswith("F3=gl hf\n"), "the typed line in the editor")

        self.click(self.find("menu item", "File", root=editor_node))
        self.click(self.find("menu item", "Save macroliste"))

        def saved():
            with open(self.path, "rb") as f:
                return f.read() == SAVED
        self.wait_until(saved, "the file on disk to hold the edited text with CR LF line breaks")
        self.wait_until(lambda: "enabled" not in self.desktop.states(save), "the Save item to be disabled")
        # Nothing but the file is left in the game's folder.
        self.assertEqual(os.listdir(os.path.dirname(self.path)), ["chttingmacro.ini"])

        # Saved: closing asks nothing, and the main window's item is unchecked.
        self.click(self.find("menu item", "File", root=editor_node))
        self.click(self.find("menu item", "Close", root=editor_node))
        self.wait_until(lambda: not editor.visible(), "the editor to close without a question")
        self.assertEqual(self.desktop.find_all("alert", root=self.program.app()), [])
        item = self.find("menu item", "ZOR macros", showing=False)
        self.assertNotIn("checked", self.desktop.states(item))


if __name__ == "__main__":
    h.main()
