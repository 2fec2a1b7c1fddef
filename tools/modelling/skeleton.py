"""The one skeleton that all characters share, so that every motion fits every character."""

import numpy as np

from . import rotation

SIDES = {"L": 1, "R": -1}
HEAD_CENTRE = np.array([0, 1.1, 0])
SHOULDER = np.array([0.185, 0.7, 0])
ELBOW_Y, WRIST_Y = 0.52, 0.37
LEG_X = 0.115
EAR_ROOT = np.array([0.23, 1.35, 0])

# Recorded faces turn "Face" and the eyes, which no motion touches, and expect these axes of them.
_FACE_AXES = rotation.euler(0, 90, 90)
_EYE_AXES = rotation.multiply(_FACE_AXES, rotation.euler(0, -90, 0))


def _bones():
    yield "Hips", None, (0, 0.36, 0), rotation.IDENTITY
    yield "Chest", "Hips", (0, 0.5, 0), rotation.IDENTITY
    yield "Head", "Chest", (0, 0.82, 0), rotation.IDENTITY
    yield "Face", "Head", (0, 0.86, 0), _FACE_AXES
    yield "Tail", "Hips", (0, 0.38, -0.16), rotation.IDENTITY
    for letter, side in SIDES.items():
        x = SHOULDER[0] * side
        yield "Eye" + letter, "Face", (0.11 * side, 1.11, 0.22), _EYE_AXES
        yield "EarRoot" + letter, "Face", EAR_ROOT * (side, 1, 1), rotation.IDENTITY
        yield "Ear" + letter, "EarRoot" + letter, EAR_ROOT * (side, 1, 1), rotation.IDENTITY
        yield "Arm" + letter, "Chest", (x, SHOULDER[1], 0), rotation.IDENTITY
        yield "Forearm" + letter, "Arm" + letter, (x, ELBOW_Y, 0), rotation.IDENTITY
        yield "Leg" + letter, "Hips", (LEG_X * side, 0.33, 0), rotation.IDENTITY
        yield "Foot" + letter, "Leg" + letter, (LEG_X * side, 0.08, 0), rotation.IDENTITY


NAMES, PARENTS, _POSITIONS, _AXES = zip(*_bones())
JOINT = {name: index for index, name in enumerate(NAMES)}

# Where each bone is while a character is modelled: upright, with its arms straight down.
BIND = np.array([rotation.matrix(axes, position) for axes, position in zip(_AXES, _POSITIONS)])


def local_poses(pose):
    """Each bone's (translation, rotation) in its parent. A pose maps bones to rotations and "lift" to the hips' rise."""
    result = []
    for name, parent, position, axes in zip(NAMES, PARENTS, _POSITIONS, _AXES):
        if parent:
            position = (np.linalg.inv(BIND[JOINT[parent]]) @ np.append(position, 1))[:3]
            axes = rotation.multiply(rotation.inverse(_AXES[JOINT[parent]]), axes)
        else:
            position = np.add(position, (0, pose.get("lift", 0), 0))
        result.append((position, pose.get(name, axes)))
    return result


def skinning_matrices(pose):
    world = []
    for parent, (translation, turn) in zip(PARENTS, local_poses(pose)):
        world.append(
            (world[JOINT[parent]] if parent else np.eye(4)) @ rotation.matrix(turn, translation)
        )
    return np.array(world) @ np.linalg.inv(BIND)
