"""Synthesises the short sound effects: sounds/NAME.wav."""

from functools import partial
from pathlib import Path

import numpy as np

from .voice import sound_files
from .voice.sound_files import RATE, write_wav

# Frequencies in Hz.
C5, E5, G5, C6, E6, G6 = 523.25, 659.26, 783.99, 1046.5, 1318.5, 1568.0
A3, D4 = 220.0, 293.66


def _times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _struck(seconds):
    """An envelope that rises without a click and dies away to exactly nothing."""
    time = _times(seconds)
    return np.minimum(time / 0.004, 1) * np.exp(-4 * time / seconds) * (1 - time / seconds)


def _note(frequency, seconds):
    """A soft, marimba-like note."""
    phase = 2 * np.pi * frequency * _times(seconds)
    envelope = _struck(seconds)
    overtones = 0.3 * np.sin(2 * phase) + 0.15 * envelope * np.sin(4 * phase)
    return envelope * (np.sin(phase) + envelope * overtones)


def _glide(start, end, seconds):
    frequencies = np.geomspace(start, end, _times(seconds).size)
    return _struck(seconds) * np.sin(2 * np.pi * np.cumsum(frequencies) / RATE)


def _mix(sounds, starts):
    offsets = [int(start * RATE) for start in starts]
    mixed = np.zeros(max(offset + sound.size for offset, sound in zip(offsets, sounds)))
    for offset, sound in zip(offsets, sounds):
        mixed[offset : offset + sound.size] += sound
    return mixed


def _tune(frequencies, step, ring):
    notes = [_note(frequency, ring) for frequency in frequencies]
    return _mix(notes, step * np.arange(len(notes)))


def _spin():
    starts = np.cumsum(np.geomspace(0.045, 0.2, 20))
    return _mix([_note((G5, C6)[index % 2], 0.05) for index in range(starts.size)], starts)


# name: (sound, peak level)
EFFECTS = {
    "right": (lambda: _tune([C6, E6], 0.09, 0.45), 0.5),
    "wrong": (lambda: _tune([D4, A3], 0.16, 0.4), 0.5),
    "tap": (lambda: _glide(900, 600, 0.06), 0.3),
    "pick": (lambda: _glide(400, 900, 0.1), 0.35),
    "drop": (lambda: _glide(500, 180, 0.14), 0.45),
    "spin": (_spin, 0.35),
    "listen": (lambda: _tune([C5, G5], 0.08, 0.2), 0.35),
    "star": (lambda: _tune([C6, E6, G6], 0.05, 0.4), 0.4),
    "fanfare": (lambda: _tune([C5, E5, G5, C6, G5, C6, E6], 0.12, 0.8), 0.55),
}


def _write(make, peak, path):
    sound = make()
    write_wav(path, sound * peak / np.max(np.abs(sound)))


def build(job):
    scripts = [Path(__file__), Path(sound_files.__file__)]
    for name, (make, peak) in EFFECTS.items():
        job.make([f"sounds/{name}.wav"], scripts, partial(_write, make, peak))
