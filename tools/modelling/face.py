"""Heads, and the eyes, brows and mouth that are laid on them like stickers and move as blend shapes."""

from dataclasses import dataclass

import numpy as np

from .rotation import unit
from .shapes import join, sheet, smoothstep
from .skeleton import HEAD_CENTRE, JOINT, SIDES

INK = "#2b2140"
_LAYER = 0.003  # between stickers


@dataclass(frozen=True)
class Expression:
    open: float = 0
    kiss: float = 0
    smile_left: float = 0
    smile_right: float = 0
    sad: float = 0
    shut: float = 0
    brows_up: float = 0
    brows_sad: float = 0
    brows_down: float = 0


# Blend shape: the expression it shows, and the weight (0 to 1) at which it shows it in full.
# Loud speech drives "openMouth" to about 0.45.
BLEND_SHAPES = {
    "openMouth": (Expression(open=1), 0.45),
    "kissMouth": (Expression(kiss=1), 1),
    "smileMouth": (Expression(smile_left=1, smile_right=1), 1),
    "sadMouth": (Expression(sad=1), 1),
    "closeEyes": (Expression(shut=1), 1),
    "raiseBrows": (Expression(brows_up=1), 1),
    "sadBrows": (Expression(brows_sad=1), 1),
    "frownBrows": (Expression(brows_down=1), 1),
    "face_mouth_A": (Expression(open=1), 1),
    "face_smile_left": (Expression(smile_left=1), 1),
    "face_smile_right": (Expression(smile_right=1), 1),
}


def _across(steps):
    """Steps from -1 to 1, closer at the ends, and the height of a unit circle at each."""
    angle = np.linspace(np.pi, 0, steps + 1)
    return np.cos(angle), np.sin(angle)


@dataclass(frozen=True)
class Head:
    """An ellipsoid. Places on it are (x, y): distances along its surface from the middle of the face."""

    radii: tuple
    iris: str
    brows: str
    eye_size: tuple = (0.074, 0.092)
    eye_place: tuple = (0.155, 0.03)
    mouth_y: float = -0.15
    lashes: bool = False

    def surface(self, x, y, lift=0.0):
        """Points and their normals."""
        u, v = np.broadcast_arrays(np.divide(x, self.radii[0]), np.divide(y, self.radii[1]))
        direction = np.stack([np.sin(u) * np.cos(v), np.sin(v), np.cos(u) * np.cos(v)], axis=-1)
        normals = unit(direction / self.radii)
        return HEAD_CENTRE + direction * self.radii + normals * lift, normals

    def sticker(self, x, bottom, top, colour, layer, rows=2):
        """The region between two curves over x."""
        points, normals = self.surface(
            x, np.linspace(bottom + 0 * x, top + 0 * x, rows + 1), layer * _LAYER
        )
        return sheet(points, colour, normals).bound(JOINT["Face"])

    def spot(self, x, y, width, height, colour, layer=1):
        t, round_ = _across(10)
        return self.sticker(
            x + t * width, y - round_ * height, y + round_ * height, colour, layer, rows=4
        )

    def skull(self, colour, chin_colour=None, border=lambda x: 0 * x):
        """The head itself; below the curve `border(x)` it has the chin's colour."""
        x = np.linspace(-1, 1, 45)
        x = np.pi * self.radii[0] * (0.6 * x + 0.4 * x**3)
        pole = np.pi / 2 * self.radii[1]
        return join(
            self.sticker(x, -pole, border(x), chin_colour or colour, 0, rows=9),
            self.sticker(x, border(x), pole, colour, 0, rows=10),
        )

    def features(self, expression=Expression()):
        """Eyes, brows and mouth. Every expression gives the same vertices, moved."""
        return join(
            *(part for letter in SIDES for part in self._eye(letter, expression)),
            *(self._brow(side, expression) for side in SIDES.values()),
            *self._mouth(expression)
        )

    def _eye(self, letter, expression):
        side = SIDES[letter]
        (width, height), (centre_x, centre_y) = self.eye_size, self.eye_place
        centre_x *= side
        t, round_ = _across(14)

        def oval(dx, dy, half_width, half_height, colour, layer, when_shut=0.0):
            x = dx + t * half_width
            lid = height * (0.1 - 0.45 * (x / width) ** 2)
            middle = dy + (lid - dy) * expression.shut
            half = round_ * (half_height + (when_shut - half_height) * expression.shut)
            return self.sticker(
                centre_x + x,
                centre_y + middle - half,
                centre_y + middle + half,
                colour,
                layer,
                rows=4,
            )

        yield oval(0, 0.004, width + 0.007, height + 0.01, INK, 1.5, when_shut=0.014)
        yield oval(0, 0, width, height, "#ffffff", 2.2)
        inwards = -side * width * 0.1
        iris = oval(inwards, 0.002, width * 0.8, height * 0.82, self.iris, 3.2)
        level = self.surface(centre_x, centre_y)[0][1]
        for part in (
            iris.faded(INK, lambda p: 0.85 * smoothstep(level - 0.05, level + 0.06, p[:, 1])),
            oval(inwards, 0.006, width * 0.53, height * 0.56, "#17112a", 3.9),
            oval(inwards - width * 0.26, height * 0.3, width * 0.24, width * 0.24, "#ffffff", 4.6),
            oval(inwards + width * 0.27, -height * 0.3, width * 0.11, width * 0.11, "#ffffff", 4.6),
        ):
            yield part.bound(JOINT["Eye" + letter])
        if self.lashes:
            for rise in (0.4, 0.7):
                root_x = width * np.sqrt(1 - rise**2)
                root_y = height * (rise + (-0.6 + 0.65 * rise - rise) * expression.shut)
                y = centre_y + root_y + (t + 1) ** 2 * 0.007 * rise * 2
                yield self.sticker(
                    centre_x + side * root_x + (t + side) * 0.021,
                    (y - round_ * 0.007)[::side],
                    (y + round_ * 0.007)[::side],
                    INK,
                    1.5,
                    rows=1,
                )

    def _brow(self, side, expression):
        t, round_ = _across(8)
        outwards = t * side
        y = (
            self.eye_place[1]
            + self.eye_size[1]
            + 0.056
            - 0.014 * t * t
            - 0.006 * outwards
            + expression.brows_up * 0.04
            + expression.brows_sad * (0.008 - 0.024 * outwards)
            + expression.brows_down * (0.022 * outwards - 0.012)
        )
        half = 0.012 * np.sqrt(round_)
        return self.sticker(
            side * self.eye_place[0] + t * 0.052, y - half, y + half, self.brows, 2, rows=1
        )

    def _mouth(self, expression):
        t, round_ = _across(16)

        def lips(t):
            depth = np.sqrt(np.maximum(1 - t * t, 0))
            smile = np.where(t > 0, expression.smile_left, expression.smile_right)
            x = t * (
                0.092
                + 0.03 * smile
                - 0.05 * expression.kiss
                - 0.008 * expression.open
                - 0.015 * expression.sad
            )
            bend = (
                0.034
                + 0.022 * smile
                - 0.068 * expression.sad
                - 0.03 * expression.kiss
                - 0.016 * expression.open
            )
            line = self.mouth_y + bend * (t * t - 0.4)
            pout = 0.014 * expression.kiss * depth
            grin = 0.011 * (expression.smile_left + expression.smile_right)
            return (
                x,
                line - 0.008 * np.sqrt(depth) - (0.092 * expression.open + grin) * depth - pout,
                line + 0.006 * np.sqrt(depth) + 0.008 * expression.open * depth + pout,
            )

        yield self.sticker(*lips(t), "#5a1730", 2, rows=4)
        x, bottom, _ = lips(t * 0.66)
        yield self.sticker(
            x, bottom + 0.007, bottom + 0.007 + 0.04 * expression.open * round_, "#ff7d8c", 3
        )
        x, _, top = lips(t * 0.62)
        yield self.sticker(
            x,
            top - 0.006 - 0.02 * expression.open * np.sqrt(round_),
            top - 0.006,
            "#ffffff",
            3,
            rows=1,
        )

    def blend_shapes(self):
        """Each blend shape's movement of the vertices of `features()`, at weight 1."""
        rest = self.features().positions
        return {
            name: (self.features(expression).positions - rest) / weight
            for name, (expression, weight) in BLEND_SHAPES.items()
        }
