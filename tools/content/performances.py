"""Sample recordings of faces and of a body, acted out by formula (see docs/stage.md)."""

import numpy as np

from modelling import motions, rotation, skeleton
from modelling.shapes import smoothstep

_EXPRESSION_COUNT = 15
_SMILE, _INNER_BROWS, _BROWS, _LIP_CORNERS, _EYES_SHUT = 0, 1, 2, 6, 13
_FACE_STEP = 0.1  # seconds

# Recording: seconds, the head's swing in degrees about x, y and z, and the strongest score of each expression.
FACES = {
    "Joy": (2.4, (0, 0, 9), {_SMILE: 100, _BROWS: 50, _EYES_SHUT: 100}),
    "Sad": (2.4, (4, 9, 0), {_INNER_BROWS: 100, _LIP_CORNERS: 100}),
    "Rec_neutre": (4, (5, 12, 3), {_SMILE: 45, _BROWS: 30}),
}


def face_recording(seconds, swing, scores):
    for time in np.arange(0, seconds, _FACE_STEP):
        # The face is at ease well before the end, because a player keeps its last look.
        strength = smoothstep(0, 0.3, time) * smoothstep(seconds - 0.5, seconds - 0.8, time)
        head = np.multiply(swing, strength * np.sin(time * 5))
        values = [scores.get(expression, 0) * strength for expression in range(_EXPRESSION_COUNT)]
        yield f"{time:.1f}|" + ",".join(
            f"{round(cell, 1):g}" for cell in (*head, len(values), *values, 0)
        )


# The development face player's file: a header of blend-shape names, then one line of weights (0 to 1) a frame.
# Its weights only ease towards the file's, so the file ends with a rest for the face to come back.
_FACE_SHAPES = ("smileMouth", "raiseBrows", "closeEyes")


def face_shapes_recording(frames):
    yield "0|" + ",".join(_FACE_SHAPES)
    for frame in range(frames):
        strength = smoothstep(0, 12, frame) * smoothstep(frames - 30, frames - 42, frame)
        blink = 1.0 if frame % 40 in (20, 21) else 0.0
        yield f"{frame}|{0.8 * strength:.2f},{0.5 * strength:.2f},{blink:.2f}"


def body_recording(motion, seconds):
    for phase in np.linspace(0, 1, seconds * motions.FRAMES_PER_SECOND):
        bones = [
            (bone, *rotation.angles(turn))
            for bone, turn in motion(phase).pose().items()
            if bone in skeleton.JOINT
        ]
        yield f"{phase * seconds:.3f}|" + ";".join(
            "{} {:.1f} {:.1f} {:.1f}".format(*bone) for bone in bones
        )


def build(job):
    recordings = {name: face_recording(*acting) for name, acting in FACES.items()}
    recordings["Body_Rec_neutre"] = body_recording(motions.hello, 4)
    recordings["face4_Rec_neutre"] = face_shapes_recording(90)
    for name, lines in recordings.items():
        job.write_text(f"Resources/{name}.txt", "\n".join(lines) + "\n")
