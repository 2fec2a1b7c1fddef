"""Speaks the scripts in content/voices/scripts and writes what plays them. See docs/voices.md."""

import json
from functools import partial
from pathlib import Path

from .voice import sound_files, synthesis, talk_files
from .voice.script import LANGUAGES, read_cast, read_gestures, read_script

RECORDING_EXTENSIONS = (".wav", ".ogg", ".flac", ".mp3")
SCRIPTS = [Path(synthesis.__file__), Path(sound_files.__file__)]


def _speak(take, clip_file, timing_file):
    speech = synthesis.speak(take.text, take.language, take.voice)
    sound_files.write_wav(clip_file, speech.samples)
    timing_file.write_text(json.dumps([speech.samples.size / sound_files.RATE, speech.marks]))


def _measure(recording, timing_file):
    timing_file.write_text(json.dumps([sound_files.duration_of(recording), []]))


def _make_clip(job, take):
    """Speaks a take unless content/ holds a recording of it; returns its timing either way."""
    timing_name = f".timings/{take.path}.json"
    candidates = (job.source / f"{take.path}{extension}" for extension in RECORDING_EXTENSIONS)
    if recording := next(filter(Path.exists, candidates), None):
        job.make([timing_name], [recording], partial(_measure, recording))
    else:
        job.make([f"{take.path}.wav", timing_name], [*SCRIPTS, take], partial(_speak, take))
    return talk_files.Timing(*json.loads((job.output / timing_name).read_text()))


def build(job):
    cast = read_cast(job.source / "voices/cast.yaml")
    gestures = read_gestures(job.source / "tables/animations.csv")
    timings, talks = {}, {}
    for source in sorted((job.source / "voices/scripts").glob("*.yaml")):
        script = read_script(source, cast)
        for take in script.takes:
            if take.path in timings:
                raise ValueError(f"{source}: there already is a clip {take.path}")
            timings[take.path] = _make_clip(job, take)
        for talk in script.talks:
            if talks.setdefault(talk.title, talk) is not talk:
                raise ValueError(f"{source}: there already is a talk {talk.title}")
            slots = talk_files.schedule(talk, timings)
            job.write_text(f"voices/{talk.title}.yaml", talk_files.timeline(talk, slots, cast, gestures))
            job.write_text(f"voices/{talk.title}.ass", talk_files.karaoke(slots, timings))
    for language in LANGUAGES:
        text = talk_files.talk_text(talks.values(), language)
        job.write_text(f"{talk_files.text_path(language)}.txt", text)
