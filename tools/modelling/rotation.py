"""Rotations as quaternions in glTF's order (x, y, z, w). Angles are degrees."""

import numpy as np

IDENTITY = np.array([0.0, 0.0, 0.0, 1.0])


def unit(vectors):
    vectors = np.asarray(vectors, float)
    return vectors / np.maximum(np.linalg.norm(vectors, axis=-1, keepdims=True), 1e-12)


def about(axis, angle):
    half = np.radians(angle) / 2
    return np.append(unit(axis) * np.sin(half), np.cos(half))


def multiply(a, b):
    return np.append(
        a[3] * b[:3] + b[3] * a[:3] + np.cross(a[:3], b[:3]), a[3] * b[3] - a[:3] @ b[:3]
    )


def inverse(q):
    return q * [-1, -1, -1, 1]


def euler(x, y, z):
    """Turns about z, then x, then y, as the engine does."""
    return multiply(about((0, 1, 0), y), multiply(about((1, 0, 0), x), about((0, 0, 1), z)))


def between(start, end):
    """The shortest turn from one direction to another."""
    start, end = unit(start), unit(end)
    return unit(np.append(np.cross(start, end), 1 + start @ end))


def matrix(q, translation=(0, 0, 0)):
    x, y, z, w = q
    skew = np.array([[0, -z, y], [z, 0, -x], [-y, x, 0]])
    result = np.eye(4)
    result[:3, :3] += 2 * w * skew + 2 * skew @ skew
    result[:3, 3] = translation
    return result


def angles(q):
    """The inverse of `euler`."""
    m = matrix(q)
    return np.degrees(
        [
            np.arcsin(np.clip(-m[1, 2], -1, 1)),
            np.arctan2(m[0, 2], m[2, 2]),
            np.arctan2(m[1, 0], m[1, 1]),
        ]
    )
