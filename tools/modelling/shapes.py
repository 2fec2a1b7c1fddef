"""Vertex-coloured triangle shapes, and the few solids that every model is assembled from."""

from dataclasses import dataclass, fields, replace

import numpy as np

from . import rotation
from .rotation import unit


def linear(colour):
    """The linear red, green and blue of "#rrggbb"."""
    return (np.array(list(bytes.fromhex(colour[1:]))) / 255) ** 2.2


def smoothstep(low, high, value):
    t = np.clip((value - low) / (high - low), 0, 1)
    return t * t * (3 - 2 * t)


@dataclass(frozen=True)
class Shape:
    """Every method returns a changed copy. Each vertex follows up to four joints."""

    positions: np.ndarray
    normals: np.ndarray
    colours: np.ndarray
    joints: np.ndarray
    weights: np.ndarray
    triangles: np.ndarray

    def at(self, x, y, z):
        return replace(self, positions=self.positions + (x, y, z))

    def turned(self, x=0, y=0, z=0):
        turn = rotation.matrix(rotation.euler(x, y, z))[:3, :3].T
        return replace(self, positions=self.positions @ turn, normals=self.normals @ turn)

    def scaled(self, x, y=None, z=None):
        scale = np.array([x, x, x] if y is None else [x, y, z])
        triangles = self.triangles if scale.prod() > 0 else self.triangles[:, ::-1]
        return replace(
            self,
            positions=self.positions * scale,
            normals=unit(self.normals / scale),
            triangles=triangles,
        )

    def on_side(self, side):
        """The shape itself for side 1, its mirror image across x = 0 for side -1."""
        return self.scaled(side, 1, 1)

    def faded(self, colour, amount):
        """Mixes in a colour by `amount(positions)`, 0 to 1."""
        share = amount(self.positions)[:, None]
        return replace(self, colours=self.colours * (1 - share) + linear(colour) * share)

    def painted(self, colour, where):
        """Colours, with a crisp edge, the triangles for which `where(centres)` holds."""
        chosen = where(self.positions[self.triangles].mean(axis=1))
        patch = self._only(chosen)
        return join(
            self._only(~chosen),
            replace(patch, colours=np.tile(linear(colour), (len(patch.positions), 1))),
        )

    def bound(self, joint):
        return replace(self, joints=np.tile([joint, 0, 0, 0], (len(self.positions), 1)))

    def bending(self, joint, amount):
        """Hands the share `amount(positions)` of a bound shape over to a second joint."""
        joints, weights = self.joints.copy(), self.weights.copy()
        weights[:, 1] = amount(self.positions)
        weights[:, 0] = 1 - weights[:, 1]
        joints[:, 1] = np.where(weights[:, 1] > 0, joint, 0)
        return replace(self, joints=joints, weights=weights)

    def _only(self, chosen):
        used, triangles = np.unique(self.triangles[chosen], return_inverse=True)
        return Shape(*(getattr(self, name)[used] for name in _PER_VERTEX), triangles.reshape(-1, 3))


_PER_VERTEX = [field.name for field in fields(Shape) if field.name != "triangles"]


def join(*shapes):
    starts = np.cumsum([0] + [len(shape.positions) for shape in shapes])
    return Shape(
        *(np.concatenate([getattr(shape, name) for shape in shapes]) for name in _PER_VERTEX),
        np.concatenate([shape.triangles + start for shape, start in zip(shapes, starts)])
    )


def _smooth_normals(positions, triangles):
    a, b, c = (positions[triangles[:, corner]] for corner in range(3))
    _, welded = np.unique(positions.round(6) + 0.0, axis=0, return_inverse=True)
    sums = np.zeros((welded.max() + 1, 3))
    np.add.at(sums, welded[triangles], np.cross(b - a, c - a)[:, None])
    return unit(sums[welded])


def sheet(grid, colour, normals=None):
    """A surface through rows of points; seen from its front, rows go up and columns go right."""
    rows, columns, _ = grid.shape
    index = np.arange(rows * columns).reshape(rows, columns)
    a, b, c, d = index[:-1, :-1], index[:-1, 1:], index[1:, 1:], index[1:, :-1]
    triangles = np.stack([a, b, c, a, c, d], axis=-1).reshape(-1, 3)
    positions = grid.reshape(-1, 3)
    normals = _smooth_normals(positions, triangles) if normals is None else normals.reshape(-1, 3)
    count = len(positions)
    return Shape(
        positions,
        normals,
        np.tile(linear(colour), (count, 1)),
        np.zeros((count, 4), int),
        np.tile([1.0, 0, 0, 0], (count, 1)),
        triangles,
    )


def lathe(profile, colour, sides=16):
    """Turns (radius, y) points, listed from the bottom up, about the y axis."""
    radius, y = np.array(profile, float).T[:, :, None]
    angle = np.linspace(-np.pi, np.pi, sides + 1)
    return sheet(
        np.stack([radius * np.sin(angle), y + 0 * angle, radius * np.cos(angle)], axis=-1), colour
    )


def curve(points, steps):
    """`steps` + 1 points of the Bézier curve with these control points."""
    t = np.linspace(0, 1, steps + 1)[:, None]
    points = [np.array(point, float) for point in points]
    while len(points) > 1:
        points = [a * (1 - t) + b * t for a, b in zip(points, points[1:])]
    return points[0]


def ball(radius, colour, sides=12):
    angle = np.linspace(0, np.pi, sides * 2 // 3 + 1)
    return lathe(np.stack([np.sin(angle), -np.cos(angle)], axis=-1) * radius, colour, sides)


def ring(radius, thickness, colour, sides=20):
    angle = np.linspace(-np.pi, np.pi, 7)
    return lathe(
        np.stack([radius + thickness * np.cos(angle), thickness * np.sin(angle)], axis=-1),
        colour,
        sides,
    )


def tube(path, radii, colour, sides=10):
    """A hose along a path that never runs along z. A radius of 0 closes an end."""
    path = np.array(path, float)
    along = unit(np.gradient(path, axis=0))
    right = unit(np.cross(along, (0, 0, 1)))
    front = np.cross(right, along)
    angle = np.linspace(-np.pi, np.pi, sides + 1)[:, None]
    outwards = right[:, None] * np.sin(angle) + front[:, None] * np.cos(angle)
    return sheet(
        path[:, None] + outwards * np.broadcast_to(radii, len(path))[:, None, None], colour
    )


def panel(width, height, colour):
    """A rectangle facing +z that stands on the origin."""
    half = width / 2
    return sheet(
        np.array([[(-half, 0, 0), (half, 0, 0)], [(-half, height, 0), (half, height, 0)]]), colour
    )


def arch(width, height, colour):
    """A panel with a round top."""
    angle = np.linspace(np.pi, 0, 11)
    x, y = np.cos(angle) * width / 2, height + (np.sin(angle) - 1) * width / 2
    return sheet(
        np.stack([np.stack([x, 0 * x, 0 * x], -1), np.stack([x, y, 0 * x], -1)]),
        colour,
        np.tile([0.0, 0, 1], (2, len(x), 1)),
    )


def disc(radius, colour, sides=32):
    """A flat circle facing up."""
    return lathe([(radius, 0), (0, 0)], colour, sides)


def block(width, height, depth, colour, taper=(1, 1)):
    """A box standing on the origin; `taper` scales its top in x and z."""
    base = np.array([(-1, 0, 1), (1, 0, 1), (1, 0, -1), (-1, 0, -1)]) * (width / 2, 0, depth / 2)
    top = base * (taper[0], 0, taper[1]) + (0, height, 0)
    walls = [np.array([base[[i - 1, i]], top[[i - 1, i]]]) for i in range(4)]
    lids = [top[[[0, 1], [3, 2]]], base[[[3, 2], [0, 1]]]]
    return join(*(sheet(side, colour) for side in walls + lids))
