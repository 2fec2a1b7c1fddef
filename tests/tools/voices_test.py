"""Runs the voices and pictures steps on small sources, with the real synthesiser."""

import re
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

import numpy as np
import yaml

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from build_content import Job
from content import pictures, voices
from content.voice.sound_files import RATE, duration_of, write_wav

LESSON = """
talks:
  dialogue:
    - Rilo: Bonjour, « Bix » ! Ça va ?
      keywords: bonjour
      picture: pomme
      en: Hello there, my dear old friend, and how are you doing today?
    - Quilmo: Oui.
      picture: pomme
      signal: done
clips:
  pomme: {Bix: une pomme}
"""


class ContentSteps(unittest.TestCase):
    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.source, self.output = folder / "source", folder / "output"
        for name in ("voices/scripts", "pictures", "tables"):
            (self.source / name).mkdir(parents=True)
        self.output.mkdir()
        shutil.copy(ROOT / "content/voices/cast.yaml", self.source / "voices")
        (self.source / "tables/animations.csv").write_text("Keyword\nsalut;bonjour,wave,talking,")

    def build(self, script):
        (self.source / "voices/scripts/L1.yaml").write_text(script)
        job = Job(self.source, self.output)
        voices.build(job)
        job.save_stamps()

    def tracks(self):
        timeline = yaml.safe_load((self.output / "voices/L1_dialogue.yaml").read_text())
        return {track.get("name", track["type"]): track["clips"] for track in timeline["tracks"]}

    def test_a_line_lasts_as_long_as_its_longest_translation(self):
        self.build(LESSON)
        tracks = self.tracks()
        first, second = tracks["DialogueTrack"]
        english = duration_of(self.output / "voices/L1_Rilo_dialogue1_bonjour_en.wav")
        self.assertAlmostEqual(first["duration"], english, places=2)
        self.assertGreater(second["start"], first["start"] + english)
        self.assertEqual([clip["name"] for clip in tracks["Pictures"]], ["pomme"])
        self.assertEqual(list(tracks)[1:4], ["1 Rilo", "2 Bix", "3 Quilmo"])
        self.assertEqual(tracks["1 Rilo"][0]["clip"], "Animations/wave")
        self.assertEqual(
            (self.output / "voices/talks_en.txt").read_text().splitlines()[2],
            "M. Quilmo: Oui. [voice=voices/L1_Quilmo_dialogue2]",
        )

    def test_karaoke_holds_the_whole_text_and_follows_the_pauses(self):
        self.build(LESSON)
        entry = (self.output / "voices/L1_dialogue.ass").read_text().splitlines()[-2]
        words = re.findall(r"\{\\k(\d+)\}([^{]*)", entry)
        self.assertEqual([word for _, word in words], ["Bonjour, ", "« Bix » ! ", "Ça ", "va ?"])
        self.assertGreater(int(words[1][0]), 2 * int(words[2][0]))

    def test_only_changed_lines_are_spoken_again(self):
        self.build(LESSON)
        clips = [self.output / f"voices/L1_{name}.wav" for name in ("Quilmo_dialogue2", "Bix_pomme")]
        for clip in clips:
            clip.write_text("old")
        self.build(LESSON.replace("une pomme", "la pomme"))
        self.assertEqual([clip.read_bytes() == b"old" for clip in clips], [True, False])

    def test_a_recording_sets_the_length_of_its_line(self):
        write_wav(self.source / "voices/L1_Quilmo_dialogue2.wav", np.zeros(5 * RATE))
        self.build(LESSON)
        self.assertEqual(self.tracks()["DialogueTrack"][1]["duration"], 5)

    def test_mistakes_name_the_file_and_the_entry(self):
        for entry, message in [
            ("a: {Rillo: Salut}", 'clip a: unknown field "Rillo"'),
            ("a: {en: Hello}", "clip a: name exactly one speaker"),
            ("a: {Rilo: '...'}", "not something to say"),
            ("a: {Rilo: 'un [mot]'}", "reserved"),
            ("toBix: {Rilo: Salut}", "makes that mascot talk"),
            ("../a: {Rilo: Salut}", "a clip path"),
            ("a: {Rilo: [", "line 3"),
        ]:
            with self.subTest(entry), self.assertRaisesRegex(ValueError, f"(?s)L1.yaml.*{message}"):
                self.build(f"clips:\n  {entry}\n")

    def test_picture_tables_hold_emoji_and_agree(self):
        (self.source / "pictures/a.emoji.yaml").write_text("pomme: 🍎")
        for table, message in [("pomme: 🍏", "already 🍎 in a.emoji.yaml"), ("mot: abc", "not an emoji")]:
            (self.source / "pictures/b.emoji.yaml").write_text(table)
            with self.subTest(table), self.assertRaisesRegex(ValueError, message):
                pictures.build(Job(self.source, self.output))


if __name__ == "__main__":
    unittest.main()
