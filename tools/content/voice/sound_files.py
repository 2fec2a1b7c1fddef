"""Writing and measuring sound files."""

import subprocess
import wave

import numpy as np

RATE = 22050  # Hz: the rate at which eSpeak NG speaks.


def write_wav(path, samples):
    """Writes mono samples in -1..1 as 16-bit PCM."""
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(np.rint(np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes())


def duration_of(path):
    """Seconds of sound in a recording of any format."""
    command = ["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0"]
    result = subprocess.run([*command, str(path)], capture_output=True, text=True, check=False)
    try:
        return float(result.stdout)
    except ValueError:
        raise ValueError(f"{path}: not a sound file") from None
