"""Voice scripts and the cast, as docs/voices.md describes them."""

import re
from dataclasses import dataclass

import yaml

from .synthesis import Voice

FRENCH = "fr"
LANGUAGES = (FRENCH, "en", "es", "ar")
MASCOTS = ("Rilo", "Bix")

_SPEECH_FIELDS = {"keywords", "say", *LANGUAGES[1:]}
_CLIP_FIELDS = _SPEECH_FIELDS | {"language"}
_LINE_FIELDS = _SPEECH_FIELDS | {"picture", "animation", "signal", "pause"}
_TALK_FIELDS = {"lines", "dub", "acted", "tracks"}
_DEFAULT_PAUSE = 0.35  # Seconds between two lines.


@dataclass(frozen=True)
class Character:
    """A member of the cast. `name` goes into clip names and `label` into subtitles."""

    name: str
    label: str
    voice: Voice
    talking: str
    listening: str


@dataclass(frozen=True)
class Take:
    """One clip to speak; `path` is its asset path, without extension."""

    path: str
    text: str
    language: str
    voice: Voice


@dataclass
class Line:
    """What a character says. `texts` and `takes` are by language and always hold French."""

    speaker: Character
    texts: dict
    takes: dict
    picture: str
    animation: str
    signal: str
    pause: float


@dataclass
class Talk:
    """Lines that one timeline plays in turn."""

    title: str
    lines: list
    acted: bool
    extra_tracks: list


@dataclass
class Script:
    """One source file: its talks, and every take of its talks and loose clips."""

    talks: list
    takes: list


def _read(path):
    # The base loader leaves every scalar a text, so "on", "no" and "12" stay words.
    with path.open(encoding="utf-8") as file:
        return yaml.load(file, getattr(yaml, "CBaseLoader", yaml.BaseLoader)) or {}


def _check_fields(entry, known):
    if not isinstance(entry, dict):
        raise ValueError(f"expected fields among {', '.join(sorted(known))}")
    if unknown := sorted(set(entry) - known):
        raise ValueError(f'unknown field "{unknown[0]}"; known are {", ".join(sorted(known))}')


def read_cast(path):
    """The characters by name."""
    return {
        name: Character(
            name,
            entry.get("label", name),
            Voice(entry["variant"], int(entry["pitch"]), int(entry["range"]), int(entry["speed"])),
            entry.get("talking", ""),
            entry.get("listening", ""),
        )
        for name, entry in _read(path).items()
    }


def read_gestures(path):
    """The talking clip of each keyword in the animation table, in its order."""
    rows = [row.split(",") for row in path.read_text(encoding="utf-8").splitlines()[1:] if row]
    return {keyword: row[1] for row in rows for keyword in row[0].split(";") if keyword}


def _spoken_text(value):
    if not isinstance(value, str) or not re.search(r"\w", value):
        raise ValueError(f"{value!r} is not something to say")
    if re.search(r"[][{}]", value):
        raise ValueError("brackets and braces are reserved for tags")
    return " ".join(value.split())


def _clip_path(script_name, speaker, name, keywords):
    if "/" in name:
        if not re.fullmatch(r"[\w -]*(/[\w -]+)+", name):
            raise ValueError("a clip path is made of words separated by /")
        return name.lstrip("/")
    words = [keywords] if isinstance(keywords, str) else keywords
    tail = "_".join([name, *" ".join(words).split()])
    if not re.fullmatch(r"[\w-]+", tail):
        raise ValueError("names and keywords are made of letters, digits, _ and -")
    if any(mascot in script_name + tail and mascot != speaker for mascot in MASCOTS):
        raise ValueError("a mascot's name in a clip name makes that mascot talk; use lower case")
    return f"voices/{script_name}_{speaker}_{tail}"


def _line(entry, fields, script_name, name, cast, dubbed=True):
    _check_fields(entry, fields | set(cast))
    speakers = [cast[key] for key in entry if key in cast]
    if len(speakers) != 1:
        raise ValueError(f"name exactly one speaker among {', '.join(cast)}")
    speaker = speakers[0]
    french = _spoken_text(entry[speaker.name])
    translations = {key: _spoken_text(entry[key]) for key in LANGUAGES if key in entry}
    path = _clip_path(script_name, speaker.name, name, entry.get("keywords", ""))
    spoken_in = entry.get("language", FRENCH)
    if spoken_in not in LANGUAGES:
        raise ValueError(f"the language is one of {', '.join(LANGUAGES)}")
    takes = {FRENCH: Take(path, _spoken_text(entry.get("say", french)), spoken_in, speaker.voice)}
    if dubbed:
        for language, text in translations.items():
            takes[language] = Take(f"{path}_{language}", text, language, speaker.voice)
    return Line(
        speaker,
        {FRENCH: french, **translations},
        takes,
        entry.get("picture", ""),
        entry.get("animation", ""),
        entry.get("signal", ""),
        float(entry.get("pause", _DEFAULT_PAUSE)),
    )


def _talk(entry, script_name, name, cast):
    if not isinstance(entry, dict) or set(entry) & set(cast):
        entry = {"lines": entry if isinstance(entry, list) else [entry]}
    _check_fields(entry, _TALK_FIELDS)
    if "/" in name or not entry.get("lines"):
        raise ValueError("a talk has a plain name and at least one line")
    dubbed = entry.get("dub", "true") == "true"
    lines = [
        _line(line, _LINE_FIELDS, script_name, f"{name}{number}", cast, dubbed)
        for number, line in enumerate(entry["lines"], 1)
    ]
    acted = entry["acted"] == "true" if "acted" in entry else "dialogue" in name.lower()
    return Talk(f"{script_name}_{name}", lines, acted, entry.get("tracks", []))


def read_script(path, cast):
    """Raises ValueError, naming the file and the entry, for anything it cannot use."""
    script, place = Script([], []), "top level"
    try:
        document = _read(path)
        _check_fields(document, {"talks", "clips"})
        for name, entry in dict(document.get("talks", {})).items():
            place = f"talk {name}"
            talk = _talk(entry, path.stem, name, cast)
            script.talks.append(talk)
            script.takes += [take for line in talk.lines for take in line.takes.values()]
        for name, entry in dict(document.get("clips", {})).items():
            place = f"clip {name}"
            script.takes += _line(entry, _CLIP_FIELDS, path.stem, name, cast).takes.values()
    except (ValueError, yaml.YAMLError) as error:
        raise ValueError(f"{path}: {place}: {error}") from None
    return script
