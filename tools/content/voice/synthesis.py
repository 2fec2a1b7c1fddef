"""Speech from text with eSpeak NG, through its library because only that reports word times."""

import ctypes
import functools
import re
from dataclasses import dataclass

import numpy as np

from .sound_files import RATE

_SYNCHRONOUS = 2
_UTF8 = 1
_END_OF_EVENTS, _WORD_EVENT = 0, 1
_RATE_PARAMETER, _VOLUME_PARAMETER, _PITCH_PARAMETER, _RANGE_PARAMETER = 1, 2, 3, 4

_ESPEAK_LANGUAGES = {"fr": "fr", "en": "en", "es": "es", "ar": "ar"}
_VOLUME = 60  # Low enough that no variant clips; the level is set afterwards.
_LOUDNESS = 0.13  # Root mean square of the audible samples.
_PEAK = 0.9
_PAUSE_AROUND_FRENCH = 0.15  # Seconds.
_TAIL = 0.06  # Seconds of silence that end a clip.


@dataclass(frozen=True)
class Voice:
    """An eSpeak NG variant with its pitch and range (0 to 99) and its words per minute."""

    variant: str
    pitch: int
    range: int
    speed: int


@dataclass
class Speech:
    """Mono samples, and (character offset, seconds) for the words, both increasing."""

    samples: np.ndarray
    marks: list


class _Event(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("message", ctypes.c_uint),
        ("text_position", ctypes.c_int),
        ("length", ctypes.c_int),
        ("milliseconds", ctypes.c_int),
        ("sample", ctypes.c_int),
        ("user_data", ctypes.c_void_p),
        ("id", ctypes.c_void_p),
    ]


_Callback = ctypes.CFUNCTYPE(
    ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int, ctypes.POINTER(_Event)
)


class _Synthesiser:
    """The library, which has one global state."""

    def __init__(self):
        self._library = ctypes.CDLL("libespeak-ng.so.1")
        if self._library.espeak_Initialize(_SYNCHRONOUS, 1000, None, 0) != RATE:
            raise RuntimeError("eSpeak NG did not start")
        self._callback = _Callback(self._receive)
        self._library.espeak_SetSynthCallback(self._callback)
        self._sound = bytearray()
        self._marks = []

    def _receive(self, samples, count, events):
        if samples:
            self._sound += ctypes.string_at(samples, 2 * count)
        index = 0
        while (event := events[index]).type != _END_OF_EVENTS:
            if event.type == _WORD_EVENT:
                self._marks.append((event.text_position - 1, event.milliseconds / 1000))
            index += 1
        return 0

    def speak(self, text, language, voice):
        name = f"{_ESPEAK_LANGUAGES[language]}+{voice.variant}"
        if self._library.espeak_SetVoiceByName(name.encode()) != 0:
            raise ValueError(f"eSpeak NG has no voice {name}")
        self._library.espeak_SetParameter(_RATE_PARAMETER, voice.speed, 0)
        self._library.espeak_SetParameter(_VOLUME_PARAMETER, _VOLUME, 0)
        self._library.espeak_SetParameter(_PITCH_PARAMETER, voice.pitch, 0)
        self._library.espeak_SetParameter(_RANGE_PARAMETER, voice.range, 0)
        self._sound, self._marks = bytearray(), []
        data = text.encode()
        size = ctypes.c_size_t(len(data) + 1)
        self._library.espeak_Synth(data, size, 0, 1, 0, _UTF8, None, None)
        samples = np.frombuffer(self._sound, "<i2") / 32768
        return Speech(np.trim_zeros(samples, "b"), self._marks)


_synthesiser = functools.cache(_Synthesiser)


def _silence(seconds):
    return np.zeros(int(seconds * RATE))


def _polish(samples):
    """Takes the buzz off the top and brings every voice to the same loudness.

    The filter is finite so that pauses stay exact zeros: that is when a mouth comes to rest.
    """
    samples = np.convolve(samples, [0.14, 0.72, 0.14])
    audible = samples[np.abs(samples) > 0.002]
    if audible.size == 0:
        return samples
    gain = min(_LOUDNESS / np.sqrt(np.mean(audible**2)), _PEAK / np.max(np.abs(audible)))
    return samples * gain


def _passages(text, language):
    """(offset, text, language) of each run of one language: what is in « » is French."""
    pattern = r".+" if language == "fr" else r"«[^»]*»|[^«]+"
    for match in re.finditer(pattern, text):
        if re.search(r"\w", match[0]):
            yield match.start(), match[0], "fr" if match[0].startswith("«") else language


def speak(text, language, voice):
    """Speaks one line of text."""
    sound, marks = _silence(0), []
    for offset, passage, passage_language in _passages(text, language):
        if sound.size:
            sound = np.concatenate([sound, _silence(_PAUSE_AROUND_FRENCH)])
        # A blank for each mark keeps the offsets right.
        speech = _synthesiser().speak(re.sub("[«»]", " ", passage), passage_language, voice)
        for character, seconds in speech.marks:
            mark = (offset + character, sound.size / RATE + seconds)
            if not marks or (mark[0] > marks[-1][0] and mark[1] > marks[-1][1]):
                marks.append(mark)
        sound = np.concatenate([sound, speech.samples])
    return Speech(_polish(np.concatenate([sound, _silence(_TAIL)])), marks)
