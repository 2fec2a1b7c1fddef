"""The talk texts, karaoke files and timelines that go with spoken talks."""

import re
from dataclasses import dataclass

import numpy as np
import yaml

from .script import FRENCH, MASCOTS, Line

_LEAD_IN = 0.4  # Seconds before a timeline's first line.
_GESTURE_FADE = 0.25  # Seconds.
_PICTURE_GAP = 0.1  # Seconds: the frame only changes its picture after it was hidden.

_KARAOKE_HEADER = """[Script Info]
ScriptType: v4.00+

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
"""


@dataclass
class Timing:
    """A clip's length, and (character offset, seconds) of the words whose time is known."""

    seconds: float
    marks: list


@dataclass
class Slot:
    """A line's place on its timeline: spoken from `start` to `end`, then a pause to `until`."""

    line: Line
    start: float
    end: float
    until: float


def text_path(language):
    return f"voices/talks_{language}"


def schedule(talk, timings):
    """Gives each line the time of its longest take, so that one timeline suits every language."""
    slots, start = [], _LEAD_IN
    for line in talk.lines:
        end = start + max(timings[take.path].seconds for take in line.takes.values())
        slots.append(Slot(line, start, end, end + line.pause))
        start = slots[-1].until
    return slots


def talk_text(talks, language):
    """All talks in one language; French stands in for what is not translated or dubbed."""
    rows = []
    for talk in talks:
        rows.append(f"[title={talk.title}]")
        for line in talk.lines:
            text = line.texts.get(language, line.texts[FRENCH])
            take = line.takes.get(language, line.takes[FRENCH])
            rows.append(f"{line.speaker.label}: {text} [voice={take.path}]")
    return "".join(f"{row}\n" for row in rows)


def _clock(hundredths):
    minutes, hundredths = divmod(hundredths, 6000)
    return f"{minutes // 60}:{minutes % 60:02}:{hundredths / 100:05.2f}"


def _sung_words(line, timing, hundredths):
    text = line.texts[FRENCH]
    marks = timing.marks if line.takes[FRENCH].text == text else []
    offsets, seconds = zip(*(marks or [(0, 0)]), (len(text) + 1, timing.seconds))
    # Punctuation that stands alone, as French has it, goes with a neighbouring word.
    words = list(re.finditer(r"\W*\w\S*(?: [^\w\s«]+(?!\S))* ?", text))
    # The last word outlasts the line, which therefore ends fully highlighted.
    ends = [round(100 * np.interp(word.end(), offsets, seconds)) for word in words[:-1]]
    sung, elapsed = "", 0
    for word, end in zip(words, [*ends, hundredths + 1]):
        length = max(end - elapsed, 1)  # Readers refuse a length of zero.
        sung += f"{{\\k{length}}}{word[0]}"
        elapsed += length
    return sung


def karaoke(slots, timings):
    """The French subtitles of a talk, word by word, timed from the start of its first line."""
    rows = [_KARAOKE_HEADER]
    for slot in slots:
        start, end = (round(100 * (time - slots[0].start)) for time in (slot.start, slot.until))
        words = _sung_words(slot.line, timings[slot.line.takes[FRENCH].path], end - start)
        label = slot.line.speaker.label
        rows.append(f"Dialogue: 0,{_clock(start)},{_clock(end)},Default,,0,0,0,,{label}: {words}\n")
    return "".join(rows)


def _clip(start, end, **fields):
    return {"start": round(start, 3), "duration": round(end - start, 3), **fields}


def _talking_clip(line, gestures):
    """What the mascots' director would choose for the line's clip, or the speaker's usual one."""
    name = f"{line.takes[FRENCH].path}_"
    matches = (clip for keyword, clip in gestures.items() if f"_{keyword}_" in name)
    return next(matches, line.speaker.talking)


def _animations(character, slots, acted, gestures):
    """A character's animation clips; neighbours overlap, which cross-fades them."""
    clips = []
    for slot in slots:
        if slot.line.speaker == character:
            name = slot.line.animation or (acted and _talking_clip(slot.line, gestures))
        else:
            name = acted and character.listening
        if name:
            fades = {"fade_in": _GESTURE_FADE, "fade_out": _GESTURE_FADE}
            start = slot.start - _GESTURE_FADE
            clips.append(_clip(start, slot.until, clip=f"Animations/{name}", **fades))
    return clips


def _pictures(slots):
    clips, previous, start = [], "", 0
    for slot in slots:
        picture = slot.line.picture
        if picture and picture == previous:
            clips.pop()
        else:
            start = slot.start
        if picture:
            clips.append(_clip(start, slot.until - _PICTURE_GAP, name=picture))
        previous = picture
    return clips


def timeline(talk, slots, cast, gestures):
    """The timeline that plays a talk."""
    lines = [
        _clip(slot.start, slot.end, talk=talk.title, line=index) for index, slot in enumerate(slots)
    ]
    tracks = [{"type": "DialogueTrack", "text": text_path(FRENCH), "clips": lines}]
    # Lessons bind the first two animation tracks to the mascots, and the others by their number.
    names = dict.fromkeys([*MASCOTS, *(line.speaker.name for line in talk.lines)])
    if talk.acted or any(line.animation for line in talk.lines):
        for number, name in enumerate(names, 1):
            clips = _animations(cast[name], slots, talk.acted, gestures)
            tracks.append({"type": "AnimationTrack", "name": f"{number} {name}", "clips": clips})
    if talk.acted and len(names) > len(MASCOTS):
        presence = [_clip(0, slots[-1].until)]
        tracks.append({"type": "ActivationTrack", "name": "Guest", "clips": presence})
    if pictures := _pictures(slots):
        tracks.append({"type": "CustomActivationTrack", "name": "Pictures", "clips": pictures})
    signals = [
        {"start": round(slot.end, 3), "signal": slot.line.signal}
        for slot in slots
        if slot.line.signal
    ]
    if signals:
        tracks.append({"type": "SignalTrack", "clips": signals})
    document = {"duration": round(slots[-1].until, 3), "tracks": tracks + talk.extra_tracks}
    return yaml.safe_dump(
        document, allow_unicode=True, sort_keys=False, default_flow_style=None, width=200
    )
