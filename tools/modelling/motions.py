"""The characters' motions: each maps a phase (0 to 1, ending where it began) to a stance."""

from dataclasses import dataclass, fields

import numpy as np

from . import rotation
from .shapes import smoothstep
from .skeleton import SIDES

FRAMES_PER_SECOND = 24

# An arm is the directions of its upper and lower halves, as (outwards, up, forwards).
_HANGING = ((0.62, -0.8, 0), (0.4, -0.85, 0.3))
_ON_HIP = ((0.85, -0.5, -0.1), (-0.3, -0.8, 0.5))
_OFFERING = ((0.7, -0.6, 0.35), (0.65, 0.25, 0.7))
_CLASPED = ((0.3, -0.6, 0.75), (-0.6, -0.2, 0.75))


@dataclass(frozen=True)
class Stance:
    """Turns are (nod, turn, tilt) in degrees; `lift` is metres."""

    left: tuple = _HANGING
    right: tuple = _HANGING
    head: tuple = (0, 0, 0)
    chest: tuple = (0, 0, 0)
    hips: tuple = (0, 0, 0)
    lift: float = 0
    ears: float = 0
    tail: float = 0
    stride: float = 0

    def towards(self, other, amount):
        def mixed(name):
            return np.multiply(getattr(self, name), 1 - amount) + np.multiply(
                getattr(other, name), amount
            )

        return Stance(*(mixed(field.name) for field in fields(Stance)))

    def pose(self):
        """The bones' rotations, as `skeleton.local_poses` takes them."""
        hips = rotation.euler(*self.hips)
        pose = {
            "lift": self.lift,
            "Hips": hips,
            "Chest": rotation.euler(*self.chest),
            "Head": rotation.euler(*self.head),
            "Tail": rotation.euler(0, self.tail, self.tail * 0.4),
        }
        for (letter, side), arm in zip(SIDES.items(), (self.left, self.right)):
            upper, lower = np.multiply(arm, (side, 1, 1))
            shoulder = rotation.between((0, -1, 0), upper)
            pose["Arm" + letter] = shoulder
            pose["Forearm" + letter] = rotation.between(
                (0, -1, 0), rotation.matrix(shoulder)[:3, :3].T @ lower
            )
            pose["Leg" + letter] = rotation.multiply(
                rotation.inverse(hips), rotation.euler(self.stride * side, 0, 0)
            )
            pose["Foot" + letter] = rotation.IDENTITY
            pose["Ear" + letter] = rotation.euler(0, 0, -self.ears * side)
        return pose


def _wave(phase, cycles=1):
    return np.sin(2 * np.pi * phase * cycles)


def idle(phase):
    return Stance(
        head=(1.5 * _wave(phase, 2), 3 * _wave(phase), 2.5 * _wave(phase + 0.2)),
        hips=(0, 0, 1.2 * _wave(phase)),
        chest=(1.5 * _wave(phase + 0.1, 2), 0, -_wave(phase)),
        lift=0.005 * (_wave(phase, 2) - 1),
        ears=3 * _wave(phase - 0.1, 2),
        tail=12 * _wave(phase, 2),
    )


def _gesture(held):
    """A motion that leaves the idle stance for `held` and comes back."""
    return lambda phase: idle(phase).towards(
        held(phase), smoothstep(0, 0.14, phase) * smoothstep(1, 0.82, phase)
    )


@_gesture
def pointing(phase):
    beat = _wave(phase, 4)
    return Stance(
        right=((0.95, -0.15, 0.1), (0.62, 0.85, 0.1 + 0.3 * beat)),
        left=_ON_HIP,
        head=(3 * beat, 0, -6),
        chest=(2, 7, 3),
        ears=4 * beat,
        tail=14 * _wave(phase, 3),
    )


@_gesture
def hello(phase):
    swing = _wave(phase, 4)
    return Stance(
        right=((1, 0.15, -0.05), (0.68 + 0.4 * swing, 0.8, -0.05)),
        head=(-3, 0, -9),
        chest=(0, 0, -5 + swing),
        hips=(0, 0, -2),
        ears=5 * swing,
        tail=18 * swing,
    )


@_gesture
def explaining(phase):
    def arm(beat):
        return _OFFERING[0], (0.6 + 0.25 * beat, 0.2 + 0.35 * beat, 0.7)

    sway = _wave(phase, 2)
    return Stance(
        left=arm(sway),
        right=arm(-sway),
        head=(3 * _wave(phase, 5), 0, 5 * sway),
        chest=(2, -7 * sway, 0),
        ears=4 * _wave(phase, 5),
        tail=14 * sway,
    )


@_gesture
def asking(phase):
    shrug = ((0.85, -0.45, 0.15), (0.85, 0.5 + 0.12 * _wave(phase, 2), 0.35))
    return Stance(
        left=shrug,
        right=shrug,
        head=(-3, 0, 11),
        chest=(-3, 0, -2),
        lift=0.008,
        ears=-8,
        tail=10 * _wave(phase),
    )


@_gesture
def cheering(phase):
    hop = abs(_wave(phase, 2))
    raised = ((1, 0.25 + 0.15 * hop, 0.3), (0.7, 0.7 + 0.3 * hop, 0.25))
    return Stance(
        left=raised,
        right=raised,
        head=(-7, 0, 5 * _wave(phase, 2)),
        lift=0.09 * hop,
        ears=14 - 20 * hop,
        tail=22 * _wave(phase, 4),
    )


@_gesture
def consoling(phase):
    return Stance(
        left=_CLASPED, right=_OFFERING, head=(6, 7 * _wave(phase, 2), 8), chest=(4, 0, 0), ears=20
    )


@_gesture
def clapping(phase):
    arm = ((0.2, -0.35, 0.9), (-0.35 + 0.45 * _wave(phase, 6), 0.3, 0.75))
    return Stance(
        left=arm,
        right=arm,
        head=(-5, 0, 5 * _wave(phase, 2)),
        lift=0.025 * abs(_wave(phase, 3)),
        ears=6 * _wave(phase, 6),
        tail=22 * _wave(phase, 4),
    )


@_gesture
def refusing(phase):
    return Stance(left=_ON_HIP, right=_ON_HIP, head=(6, 22 * _wave(phase, 3), 0), ears=22)


def _listening(arms, tilt):
    @_gesture
    def motion(phase):
        nod = max(_wave(phase, 4), 0) * (_wave(phase, 2) > 0)
        return Stance(
            left=arms,
            right=arms,
            head=(9 * nod, 0, tilt),
            chest=(2, 0, tilt / 4),
            ears=-6 + 8 * nod,
            tail=10 * _wave(phase, 2),
        )

    return motion


def walking(phase):
    step = _wave(phase)

    def arm(swing):
        return (0.55, -0.8, 0.45 * swing), (0.3, -0.7, 0.4 + 0.5 * swing)

    return Stance(
        left=arm(step),
        right=arm(-step),
        stride=30 * step,
        hips=(0, -5 * step, 2 * step),
        chest=(4, 9 * step, 0),
        lift=0.02 * (1 - 2 * abs(step)),
        ears=7 * _wave(phase, 2),
        tail=16 * step,
    )


# Clip name: motion and seconds. The "Map" clips are the controllers' replaceable slots.
CLIPS = {
    "idle": (idle, 5),
    "MapNeutral": (explaining, 3.5),
    "MapNeutralloop": (explaining, 3.5),
    "MapNeutralLis": (_listening(_HANGING, 5), 4),
    "MapNeutralLisloop": (_listening(_HANGING, -5), 4),
    "talking_pointingfinger": (pointing, 3),
    "talking_hello": (hello, 2.5),
    "talking_explaining": (explaining, 3.5),
    "talking_question": (asking, 2.5),
    "talking_cheering": (cheering, 2.2),
    "talking_consoling": (consoling, 3),
    "listening_rilo_nodding": (_listening(_HANGING, -7), 4),
    "listening_rilo_hands_on_hips": (_listening(_ON_HIP, 5), 4.5),
    "listening_bix_nodding": (_listening(_HANGING, 7), 4),
    "listening_bix_hands_clasped": (_listening(_CLASPED, -6), 4.5),
    "Clapping": (clapping, 2.2),
    "No_0": (refusing, 2),
    "Walk": (walking, 0.8),
}
