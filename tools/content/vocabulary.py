"""Lists what the speech recogniser can hear: speech/SCENE.txt for each scene that listens, and speech/course.txt.

See docs/speech.md.
"""

import re

import yaml

from .voice.script import LANGUAGES

SIZE = 50
FILLER_LETTERS = range(5, 26)


def _pronounced_words(component):
    for option in component.get("options", []):
        yield from option["text"].replace("M.", "Monsieur").replace("Mme", "Madame").split(";")


def _series_words(component):
    for forms in component.get("words", []):
        yield from forms.replace("M. ", "Monsieur ").split(";")


def _slot_machine_sentences(component):
    options = component.get("options", [])
    sources = [option for option in options if "roulette" not in option.get("note", "").lower()]
    if len(options) - len(sources) < 2:
        return [option["text"] for option in options]
    return [
        f"{option['text']} {ending.replace('_', ' ')}"
        for option in sources
        for ending in option.get("note", "").split(";")
        if ending.strip()
    ]


def _yes_and_no(component):
    for field in ("YesResponses", "NoResponses"):
        for phrases in component.get(field, [])[:1]:
            yield from phrases.split(";")


# The components that judge speech, and the answers that their fields accept.
ANSWERS = {
    "Prononciation": _pronounced_words,
    "PrononciationOld": _pronounced_words,
    "ToPronounce": _series_words,
    "Roulette": _slot_machine_sentences,
    "InteractionSpontaneous": _yes_and_no,
}


def _read(file):
    """Every value stays a text, as it does for the engine."""
    return yaml.load(file.read_text(encoding="utf-8"), Loader=yaml.CBaseLoader)


class _Answers:
    """Finds the accepted answers in a scene and in the prefabs that it is made of."""

    def __init__(self, source):
        self._source = source
        self._by_file = {}

    def of_file(self, file):
        if file not in self._by_file:
            self._by_file[file] = []
            if file.exists():
                self._by_file[file] = list(self._of_value(_read(file)))
        return self._by_file[file]

    def _of_value(self, value):
        if isinstance(value, list):
            for item in value:
                yield from self._of_value(item)
        elif isinstance(value, dict):
            for key, item in value.items():
                if key == "prefab" and isinstance(item, str):
                    yield from self.of_file(self._source / f"{item.removesuffix('.yaml')}.yaml")
                elif key in ANSWERS and item:
                    yield from ANSWERS[key](item)
                else:
                    yield from self._of_value(item)


def _short_clips(source):
    """The French words and short phrases of the voice scripts."""
    cast = _read(source / "voices/cast.yaml")
    for script in sorted(source.glob("voices/scripts/*.yaml")):
        for clip in (_read(script).get("clips") or {}).values():
            if not any(language in clip for language in LANGUAGES):
                yield from (clip[name] for name in cast if len(clip.get(name, "")) in FILLER_LETTERS)


def _distinct(phrases):
    """Without those that the course judges to be the same as an earlier one, or to be nothing."""
    by_letters = {}
    for phrase in phrases:
        by_letters.setdefault(re.sub(r"[^\w ]", "", phrase.lower()).strip(), phrase.strip())
    by_letters.pop("", None)
    return list(by_letters.values())


def build(job):
    finder = _Answers(job.source)
    files = sorted([*job.source.glob("scenes/*.yaml"), *job.source.glob("workshop/*.yaml")])
    answers = {file.stem: _distinct(finder.of_file(file)) for file in files}
    course = _distinct([*(phrase for own in answers.values() for phrase in own), *_short_clips(job.source)])
    lists = {scene: own for scene, own in answers.items() if own} | {"course": []}
    for name, own in lists.items():
        phrases = _distinct(own + course)[: max(SIZE, len(own))]
        job.write_text(f"speech/{name}.txt", "".join(f"{phrase}\n" for phrase in phrases))
