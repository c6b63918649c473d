"""The sprite check (scripts/sprites/build.py --check) fails on stale or missing art and
names each file with the script that draws it; art it does not draw is left alone."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts" / "sprites"
BUILD = SCRIPTS / "build.py"
sys.path.insert(0, str(SCRIPTS))

import sprite_files  # noqa: E402


def sprites_command(*arguments):
    return subprocess.run([sys.executable, "-B", str(BUILD), *arguments], capture_output=True, text=True)


class SpriteCheck(unittest.TestCase):
    def setUp(self):
        temporary = tempfile.TemporaryDirectory()
        self.addCleanup(temporary.cleanup)
        self.folder = Path(temporary.name)
        written = sprites_command(str(self.folder))
        self.assertEqual(written.returncode, 0, written.stderr)

    def test_freshly_written_art_passes_beside_art_drawn_by_hand(self):
        (self.folder / "splash_background.svg").write_text("<svg/>\n")
        checked = sprites_command("--check", str(self.folder))
        self.assertEqual(checked.returncode, 0, checked.stderr)

    def test_each_stale_or_missing_file_is_named_with_its_script(self):
        cases = [
            # file, how it goes wrong, what the check says
            ("ui_panel.svg", lambda path: path.write_bytes(path.read_bytes() + b" "), "differs from what scripts/sprites/ui.py draws"),
            ("hud_fast.svg", lambda path: path.unlink(), "is missing; scripts/sprites/player.py draws it"),
            ("shop_card.svg", lambda path: path.write_text(path.read_text().replace("#", "#0", 1)), "differs from what scripts/sprites/shop.py draws"),
        ]
        for file_name, spoil, _ in cases:
            spoil(self.folder / file_name)
        checked = sprites_command("--check", str(self.folder))
        self.assertEqual(checked.returncode, 1)
        for file_name, _, message in cases:
            self.assertIn(f"{self.folder / file_name} {message}", checked.stderr)
        self.assertIn("3 of ", checked.stderr)
        self.assertNotIn("hud_jump.svg", checked.stderr)

    def test_check_writes_nothing(self):
        (self.folder / "ui_panel.svg").write_text("stale\n")
        sprites_command("--check", str(self.folder))
        self.assertEqual((self.folder / "ui_panel.svg").read_text(), "stale\n")


class SpriteNames(unittest.TestCase):
    def test_a_name_drawn_by_two_scripts_is_refused(self):
        with self.assertRaises(SystemExit) as refused:
            sprite_files.drawn_files([("enemies.py", {"crystal_gem": "a"}), ("progress.py", {"crystal_gem": "b"})])
        self.assertIn("crystal_gem.svg is drawn by both scripts/sprites/enemies.py and scripts/sprites/progress.py",
                      str(refused.exception))


if __name__ == "__main__":
    unittest.main()
