"""The places where lessons play. The characters stand about the origin and are seen from +z.

A place is a list of shapes, so that the engine can leave out those that it need not draw.
"""

import numpy as np

from .shapes import (
    arch,
    ball,
    block,
    curve,
    disc,
    join,
    lathe,
    panel,
    ring,
    sheet,
    smoothstep,
    tube,
)

_WHITE = "#fffaf0"
_GLASS = "#a8e0f7"
_IRON = "#35566b"
_WOOD = "#b9784a"
_PETALS = ("#ff6b8b", "#ffd23e", "#ffffff", "#b48cff")


def sky():
    """A dome with clouds, drawn without lighting."""
    angle = np.radians([-6, 0, 4, 8, 13, 20, 45, 90])
    dome = lathe(np.stack([np.cos(angle), np.sin(angle)], -1)[::-1] * 90, "#e2f6ff", 16)
    puffs = join(
        *(
            ball(r, "#ffffff", 14).scaled(1.25, 0.85, 0.3).at(x, y, 0)
            for x, y, r in ((0, 0.5, 2), (-2.5, 0, 1.4), (2.6, -0.1, 1.5))
        )
    )
    cloud = puffs.faded("#dcefff", lambda p: smoothstep(0.3, -1.4, p[:, 1]))
    clouds = [
        cloud.scaled(size).at(0, height, -78).turned(y=turn)
        for turn, height, size in (
            (5, 15, 1.2),
            (-9, 18, 0.9),
            (19, 18, 1.1),
            (-22, 14, 1.3),
            (38, 15, 1),
            (-42, 18, 1),
        )
    ]
    return *clouds, dome.faded("#58b7f5", lambda p: smoothstep(0, 30, p[:, 1]))


def _ground(near, far, colour, y=0.0):
    return panel(180, near - far, colour).turned(x=-90).at(0, y, near)


def _tree(leaves="#5cc463"):
    crown = join(
        *(
            ball(r, leaves, 20).at(x, y, z)
            for x, y, z, r in ((0, 2.5, 0, 0.95), (-0.65, 2, 0.2, 0.66), (0.68, 2.05, 0.15, 0.7))
        )
    )
    return join(
        lathe([(0.2, 0), (0.13, 0.4), (0.11, 1.8)], "#96603c", 8),
        crown.faded("#fff7c2", lambda p: 0.22 * smoothstep(2, 3.5, p[:, 1])),
    )


def _bush(petals):
    leaves = [
        ball(r, "#49b35f", 10).at(x, r * 0.5, 0) for x, r in ((0, 0.42), (-0.42, 0.3), (0.44, 0.32))
    ]
    flowers = [
        ball(0.055, petals, 6).at(*place)
        for place in ((-0.12, 0.46, 0.31), (0.18, 0.3, 0.37), (-0.45, 0.3, 0.26), (0.5, 0.34, 0.26))
    ]
    return join(*leaves, *flowers)


def _lamp():
    return join(
        lathe([(0.13, 0), (0.11, 0.3), (0.045, 0.42), (0.035, 2.3)], _IRON, 8),
        block(0.18, 0.32, 0.18, "#fff1a8", (1.6, 1.6)).at(0, 2.3, 0),
        block(0.4, 0.16, 0.4, _IRON, (0.1, 0.1)).at(0, 2.62, 0),
    )


def _bench():
    legs = [block(0.07, 0.4, 0.4, _IRON).at(x, 0, 0) for x in (-0.6, 0.6)]
    posts = [block(0.06, 0.5, 0.04, _IRON).at(x, 0.4, -0.24) for x in (-0.6, 0.6)]
    slats = [block(1.5, 0.14, 0.04, _WOOD).at(0, y, -0.2) for y in (0.56, 0.76)]
    return join(block(1.5, 0.06, 0.46, _WOOD).at(0, 0.4, 0), *legs, *posts, *slats)


def _window(shutters):
    panes = [panel(0.22, 0.33, _GLASS).at(x, y, 0.03) for x in (-0.13, 0.13) for y in (0.05, 0.42)]
    flowers = [
        ball(0.075, _PETALS[i % 2], 6).at(x, 0.03, 0.12) for i, x in enumerate((-0.2, 0, 0.2))
    ]
    return join(
        panel(0.58, 0.8, _WHITE).at(0, 0, 0.02),
        panel(1.04, 0.8, shutters).at(0, 0, 0.01),
        *panes,
        block(0.66, 0.13, 0.18, _WOOD).at(0, -0.13, 0.09),
        *flowers,
    )


def _shop_front(colour):
    stripes = []
    for index, x in enumerate(np.linspace(-1.2, 1.2, 9)):
        cloth = colour if index % 2 == 0 else _WHITE
        stripes += [
            panel(0.3, 0.75, cloth).turned(x=-52).at(x, 1.5, 0.6),
            arch(0.3, 0.2, cloth).turned(z=180).at(x, 1.5, 0.6),
        ]
    loaves = [
        ball(0.07, "#e8a44e", 8).scaled(1, 4, 1).turned(z=-20).at(x, 0.75, 0.04)
        for x in (-0.9, -0.65, -0.4, -0.15)
    ]
    return join(
        *stripes,
        panel(1.5, 1.05, _WHITE).at(-0.5, 0.4, 0.01),
        panel(1.36, 0.91, _GLASS).at(-0.5, 0.47, 0.02),
        *loaves,
        panel(0.66, 1.4, colour).at(0.85, 0, 0.01),
        panel(0.44, 0.6, _GLASS).at(0.85, 0.65, 0.02),
    )


def _house_front(colour):
    return join(
        arch(0.92, 1.55, _WHITE).at(-0.65, 0, 0.01),
        arch(0.74, 1.46, colour).at(-0.65, 0, 0.02),
        ball(0.04, "#ffd23e", 6).at(-0.42, 0.7, 0.04),
        _window(colour).at(0.65, 0.65, 0),
    )


def _house(wall, trim, roof, floors, front):
    """A house whose front wall is at z = 0."""
    height = 2.05 + 1.25 * floors
    windows = [
        _window(trim).at(x, 2.25 + 1.25 * floor, 0)
        for floor in range(floors)
        for x in (-0.68, 0.68)
    ]
    dormer = join(arch(0.6, 0.7, _WHITE), arch(0.42, 0.52, _GLASS).at(0, 0.08, 0.01)).at(
        0, height + 0.1, 0.13
    )
    return join(
        block(3, height, 2.5, wall).at(0, 0, -1.25),
        block(3.15, 0.12, 2.75, _WHITE).at(0, height, -1.25),
        block(3.1, 1, 2.7, roof, (0.75, 0.5)).at(0, height + 0.12, -1.25),
        block(0.3, 0.6, 0.3, "#d9795b").at(0.8, height + 0.9, -1),
        dormer,
        front(trim),
        *windows,
    )


def _hills():
    return join(
        *(
            ball(1, colour, 24).scaled(width, height, 6).at(x, 0, z)
            for x, z, width, height, colour in (
                (-22, -52, 24, 6, "#9fdca0"),
                (20, -56, 28, 7.5, "#a9e0b4"),
                (-2, -44, 15, 2.8, "#8ad585"),
                (-52, -40, 22, 7, "#8ad585"),
                (50, -40, 22, 6, "#9fdca0"),
            )
        )
    )


def _fountain():
    stone, water = "#e9e4f2", "#7fd6f5"
    jets = [
        tube(
            curve([(0, 1.15, 0), (0.35, 1.9, 0), (0.8, 1.4, 0), (0.85, 0.3, 0)], 8),
            0.03,
            "#c9f1ff",
            5,
        ).turned(y=turn)
        for turn in (0, 50, 130, 180)
    ]
    return join(
        lathe([(1.3, 0), (1.3, 0.32)], stone, 24),
        ring(1.25, 0.1, stone, 24).at(0, 0.34, 0),
        disc(1.25, water).at(0, 0.3, 0),
        lathe([(0.25, 0.3), (0.12, 0.6), (0.15, 0.85), (0.5, 1.05), (0.5, 1.1), (0, 1.1)], stone),
        *jets,
    )


def _bunting(span, height):
    x = np.linspace(-1, 1, 17)
    cord = np.stack([x * span, height - 0.55 * (1 - x * x), 0 * x], axis=-1)
    flags = [
        sheet(
            np.array([[(0, -0.32, 0)] * 2, [(-0.14, 0, 0), (0.14, 0, 0)]], float),
            ("#3d7be0", _WHITE, "#ee4d5a")[i % 3],
        )
        .turned(z=np.degrees(1.1 * x[i] / span))
        .at(*cord[i])
        for i in range(1, 16)
    ]
    return join(tube(cord, 0.012, _IRON, 4), *flags)


def town():
    """A square with a fountain between two rows of shops and houses."""
    row = (
        ("#ffd98a", "#ee4d5a", "#e0705a", 1, _shop_front),
        ("#ffb9b3", "#3fa7a0", "#6c86b8", 2, _house_front),
        ("#bfe6d0", "#f08a3c", "#e0705a", 1, _house_front),
        ("#c6ecf5", "#2aa79b", "#6c86b8", 1, _shop_front),
        ("#fff0d1", "#3d7be0", "#e0705a", 2, _house_front),
    )
    houses = [
        _house(*row[(i + shift) % 5]).at(4.1 + 3 * i, 0, 0).turned(y=-12).at(0, 0, -11.5)
        if side > 0
        else _house(*row[(i + shift) % 5]).at(-4.1 - 3 * i, 0, 0).turned(y=12).at(0, 0, -11.5)
        for side, shift in ((-1, 0), (1, 3))
        for i in range(4)
    ]
    rings = [
        lathe([(outer, 0), (inner, 0)], colour, 48).at(0, 0.004, -0.6)
        for outer, inner, colour in ((3.9, 3.65, "#e5b98f"), (2.3, 2.2, "#edcba4"))
    ]
    return (
        _fountain().at(0, 0, -9),
        _bunting(2.7, 3.4).at(0, 0, -10.9),
        *houses,
        *(
            thing.on_side(side)
            for side, petals in zip((1, -1), _PETALS)
            for thing in (
                _lamp().at(2.45, 0, -10.4),
                _tree().at(7.2, 0, -5.5),
                _bush(petals).at(5, 0, -4.6),
                _tree("#7ccf6a").at(2.8, 0, -20),
            )
        ),
        _bench().turned(y=12).at(-3.4, 0, -7.5),
        _hills(),
        join(*rings, _ground(30, -13, "#f8e2c0"), _ground(-13, -90, "#93d97f")),
    )


def park():
    """A lawn with a pond, trees and a fence."""
    trees = [
        _tree(leaves).scaled(size).at(x, 0, z)
        for x, z, size, leaves in (
            (-4.6, -5, 1.15, "#5cc463"),
            (5, -6, 1.25, "#ffa9c9"),
            (-7.5, -11, 1.3, "#ffc65c"),
            (8.6, -12, 1.2, "#5cc463"),
            (-3.6, -16, 1.1, "#7ccf6a"),
            (3.8, -18, 1.1, "#49b35f"),
            (-12, -8, 1.2, "#7ccf6a"),
            (12.5, -6, 1.2, "#ffc65c"),
        )
    ]
    bushes = [
        _bush(_PETALS[i % 4]).at(x, 0, z)
        for i, (x, z) in enumerate(((-3.2, -3.6), (3.5, -3.2), (-6, -6), (6.8, -7), (1.9, -11)))
    ]
    fence = [arch(0.2, 0.85, _WHITE).at(x, 0, -13) for x in np.arange(-16, 16, 0.4)]
    scatter = np.random.default_rng(7).uniform((-7, -6), (7, 1.5), (60, 2))
    daisies = [
        ball(0.04, _PETALS[i % 4], 6).at(x, 0.04, z)
        for i, (x, z) in enumerate(scatter)
        if np.hypot(x / 1.5, z) > 2.5
    ]
    pond = (
        join(disc(1.75, "#7fd6f5").at(0, 0.01, 0), ring(1.8, 0.09, "#e9e4f2", 32))
        .scaled(1.4, 1, 1)
        .at(-0.6, 0, -8)
    )
    lawn = lathe([(90, 0), (25, 0), (6, 0), (2.3, 0)], "#8fdb70", 40).faded(
        "#b4e88a", lambda p: smoothstep(4, 30, np.hypot(p[:, 0], p[:, 2]))
    )
    return (
        *trees,
        *bushes,
        join(*daisies),
        pond,
        _bench().turned(y=-15).at(3.2, 0, -7),
        _lamp().at(-3.6, 0, -8),
        join(*fence, panel(32, 0.08, _WHITE).at(0, 0.45, -13.02)),
        _hills(),
        join(disc(2.3, "#f6e3b8", 40), lawn).scaled(1.5, 1, 1),
    )


PLACES = {"new_ville": town, "parc": park}
