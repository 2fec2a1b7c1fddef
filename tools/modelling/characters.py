"""Rilo the fox, Bix the star sprite and Quilmo the bear."""

from dataclasses import dataclass

import numpy as np

from .face import INK, Head
from .shapes import Shape, ball, curve, join, lathe, ring, smoothstep, tube
from .skeleton import EAR_ROOT, ELBOW_Y, JOINT, LEG_X, SHOULDER, SIDES, WRIST_Y

CREAM = "#fff4e0"
_DEPTH = 0.86  # of a torso, for a width of 1


@dataclass(frozen=True)
class Character:
    head: Head
    body: Shape


def _upper_body(shape):
    return shape.bound(JOINT["Hips"]).bending(
        JOINT["Chest"], lambda p: smoothstep(0.38, 0.62, p[:, 1])
    )


def _torso(girth, colour):
    """A pear whose rings are 4 cm apart from y = 0.32 up, for painting bands."""
    radii = [0.165, 0.2, 0.218, 0.226, 0.226, 0.222, 0.215, 0.205, 0.192, 0.176, 0.155, 0.125, 0.08]
    profile = [(0, 0.27), (0.1 * girth, 0.285)] + [
        (r * girth, 0.32 + 0.04 * i) for i, r in enumerate(radii)
    ]
    return lathe(profile, colour, 22).scaled(1, 1, _DEPTH)


def _arms(sleeve, skin, hand, cuff_y):
    x, top, _ = SHOULDER
    heights = np.concatenate([np.linspace(WRIST_Y, top, 9), top + np.array([0.03, 0.052, 0.06])])
    radii = np.concatenate([np.linspace(0.047, 0.062, 9), [0.054, 0.03, 0]])
    arm = lathe(list(zip(radii, heights)), sleeve, 10).painted(skin, lambda p: p[:, 1] < cuff_y)
    palm = ball(0.07, hand).scaled(0.75, 1, 1).at(0, WRIST_Y - 0.035, 0)
    thumb = ball(0.03, hand, 8).scaled(1, 1.4, 1).turned(x=-35).at(-0.015, WRIST_Y - 0.03, 0.062)
    fingers = [
        ball(0.027, hand, 6).scaled(1, 1.5, 1).at(0, WRIST_Y - 0.1 + abs(z) * 0.3, z)
        for z in (-0.04, 0, 0.04)
    ]
    cuff = ring(0.05, 0.014, sleeve, 10).at(0, cuff_y, 0)
    for letter, side in SIDES.items():
        yield (
            join(arm, palm, thumb, *fingers, cuff)
            .at(x, 0, 0)
            .on_side(side)
            .bound(JOINT["Arm" + letter])
            .bending(
                JOINT["Forearm" + letter],
                lambda p: smoothstep(ELBOW_Y + 0.06, ELBOW_Y - 0.06, p[:, 1]),
            )
        )


def _legs(trousers, skin, shoe):
    leg = lathe([(0.052, 0.06), (0.058, 0.2), (0.06, 0.3)], skin, 10)
    shorts = lathe([(0.05, 0.2), (0.088, 0.2), (0.096, 0.26), (0.095, 0.38)], trousers, 12)
    foot = lathe(
        [(0, 0), (0.08, 0), (0.088, 0.025), (0.083, 0.06), (0.06, 0.1), (0, 0.118)], shoe, 14
    )
    foot = (
        foot.painted("#ffffff", lambda p: p[:, 1] < 0.025)
        .scaled(1, 1, 1.4)
        .at(0, 0, 0.035)
        .turned(y=12)
    )
    for letter, side in SIDES.items():
        yield join(leg, shorts).at(LEG_X, 0, 0).on_side(side).bound(JOINT["Leg" + letter])
        yield foot.at(LEG_X, 0, 0).on_side(side).bound(JOINT["Foot" + letter])


def _ears(ear):
    return (
        ear.at(*EAR_ROOT).on_side(side).bound(JOINT["Ear" + letter])
        for letter, side in SIDES.items()
    )


def _on_head(*shapes):
    return join(*shapes).bound(JOINT["Face"])


def _cheeks(head, colour, y):
    return (head.spot(0.265 * side, y, 0.052, 0.034, colour) for side in SIDES.values())


def _nose(head, y, size):
    return ball(size, INK).scaled(1.3, 0.9, 0.9).at(*head.surface(0, y, size * 0.4)[0])


def _bow(size, colour):
    wing = lathe(curve([(0, 0), (0.3, 0.2), (1.3, 1.3), (0, 1.25)], 6) * size, colour, 10).scaled(
        1, 1, 0.5
    )
    return join(wing.turned(z=90), wing.turned(z=-90), ball(size * 0.3, colour, 8))


def rilo():
    fur, navy, red = "#ff8a2b", "#27509e", "#ee3d4a"
    head = Head((0.41, 0.345, 0.34), iris="#2fb86b", brows="#8a3a12")

    def muzzle(x):
        return (
            -0.035
            - 0.05 * np.sin(np.minimum(abs(x) / 0.36, 1) * np.pi)
            - 0.5 * smoothstep(0.55, 1.1, abs(x))
        )

    spike = curve([(0.9, 0), (1.25, 0.45), (0.45, 0.95), (0, 1)], 8)
    ear = (
        lathe(spike * (0.15, 0.37), fur, 14)
        .painted("#5b2b1c", lambda p: p[:, 1] > 0.275)
        .scaled(1, 1, 0.5)
    )
    inner_ear = lathe(spike * (0.092, 0.25), CREAM, 10).scaled(1, 1, 0.4).at(0, 0, 0.05)
    tuft = lathe(spike * (0.075, 0.17), CREAM, 8).scaled(1, 1, 0.8)
    whiskers = join(
        tuft.turned(z=-92).at(0.33, 1.015, 0.06),
        tuft.scaled(0.85).turned(z=-118).at(0.31, 0.96, 0.06),
    )
    beret = join(
        lathe(curve([(0.13, 0), (0.3, 0.04), (0.2, 0.12), (0, 0.115)], 7), navy, 18),
        ball(0.018, navy, 6).scaled(1, 2, 1).at(0, 0.13, 0),
    )

    shirt = _torso(1, "#ffffff").painted(
        navy, lambda p: ((p[:, 1] - 0.32) // 0.04 % 2 == 1) | (p[:, 1] < 0.4)
    )
    scarf = join(
        ring(0.135, 0.042, red).at(0, 0.775, 0), _bow(0.07, red).turned(z=25).at(0.06, 0.725, 0.165)
    )
    along = np.linspace(0, 1, 13)
    tail = tube(
        curve(
            [(0, 0.38, -0.12), (-0.25, 0.14, -0.28), (-0.46, 0.3, -0.26), (-0.42, 0.68, -0.22)], 12
        ),
        0.125 * np.sin(np.pi * along**1.25) ** 0.75 + 0.03 * (1 - along),
        fur,
        12,
    )
    tip = tail.triangles.min(axis=1) >= 9 * 13  # from the tenth ring of 13 vertices on
    tail = tail.painted(CREAM, lambda _: tip).bound(JOINT["Tail"])

    return Character(
        head,
        join(
            head.skull(fur, CREAM, muzzle),
            *_cheeks(head, "#ffb9a3", -0.125),
            _on_head(
                _nose(head, -0.062, 0.034),
                whiskers,
                whiskers.on_side(-1),
                beret.turned(x=6, z=-10).at(0.03, 1.395, 0.05),
            ),
            *_ears(join(ear, inner_ear).turned(z=-24).at(0, -0.04, -0.02)),
            _upper_body(join(shirt, scarf)),
            tail,
            *_arms("#ffffff", fur, fur, 0.535),
            *_legs(navy, fur, red)
        ),
    )


def bix():
    skin, pink, yellow = "#a583ff", "#ff5fa2", "#ffd23e"
    head = Head(
        (0.39, 0.36, 0.345),
        iris="#19c3e6",
        brows="#4b2f9e",
        eye_size=(0.082, 0.102),
        eye_place=(0.15, 0.015),
        mouth_y=-0.16,
        lashes=True,
    )

    def fringe(x):
        return 0.215 + 0.06 * np.exp(-abs(x) / 0.09) - 0.6 * smoothstep(0.12, 0.85, abs(x))

    stalk = curve([(-0.07, 0, 0), (-0.07, 0.16, 0), (-0.02, 0.26, 0), (0.06, 0.29, 0)], 6)
    antenna = join(tube(stalk, 0.016, "#6a45d8", 6), ball(0.062, yellow).at(*stalk[-1]))
    bunch = join(
        ball(0.13, "#6a45d8", 14).scaled(0.9, 1.15, 0.9).turned(z=20).at(0.45, 1.1, -0.05),
        ring(0.07, 0.024, yellow, 12).turned(z=-65).at(0.375, 1.17, -0.03),
    )

    skirt = curve([(0.31, 0.29), (0.3, 0.42), (0.17, 0.55), (0.165, 0.7), (0.08, 0.8)], 9)
    dress = join(
        lathe([(0, 0.31), *skirt], pink, 22), ring(0.305, 0.022, "#ffffff", 22).at(0, 0.29, 0)
    ).scaled(1, 1, _DEPTH)
    collar = ring(0.125, 0.036, "#ffffff").at(0, 0.755, 0)
    buttons = [
        ball(0.027, yellow, 8).scaled(1, 1, 0.6).at(0, y, z)
        for y, z in ((0.64, 0.15), (0.55, 0.183), (0.46, 0.217))
    ]

    return Character(
        head,
        join(
            head.skull("#6a45d8", "#cdb8ff", fringe),
            *_cheeks(head, "#ff9ccb", -0.125),
            _on_head(
                bunch,
                bunch.on_side(-1),
                ball(0.022, skin, 8).scaled(1.2, 0.9, 1).at(*head.surface(0, -0.075)[0]),
            ),
            *_ears(antenna),
            _upper_body(join(dress, collar, *buttons)),
            *_arms(pink, "#cdb8ff", "#cdb8ff", 0.615),
            *_legs("#ffffff", "#cdb8ff", "#17bfb0")
        ),
    )


def quilmo():
    fur, green, straw = "#b07446", "#2fa866", "#ffd76a"
    head = Head(
        (0.42, 0.35, 0.35),
        iris="#c9822b",
        brows="#4d2c15",
        eye_size=(0.058, 0.068),
        eye_place=(0.15, 0.06),
    )

    ear = join(
        ball(0.115, fur, 14).scaled(1, 1, 0.55),
        ball(0.068, "#f3cfa4").scaled(1, 1, 0.4).at(0, 0, 0.048),
    )
    lens = ring(0.092, 0.009, "#ffe9a8").turned(x=82, y=18).at(*head.surface(0.15, 0.06, 0.03)[0])
    bridge = tube(
        curve([(-0.06, 1.17, 0.385), (0, 1.2, 0.39), (0.06, 1.17, 0.385)], 4), 0.009, "#ffe9a8", 6
    )
    hat = lathe(
        [
            (0, 0),
            (0.22, 0),
            (0.225, 0.015),
            (0.14, 0.025),
            (0.138, 0.07),
            (0.135, 0.125),
            (0.12, 0.135),
            (0, 0.14),
        ],
        straw,
        20,
    ).painted("#ee3d4a", lambda p: abs(p[:, 1] - 0.048) < 0.022)

    apron = _torso(1.22, green).painted("#3b4a6b", lambda p: p[:, 1] < 0.4)
    buttons = [
        ball(0.02, straw, 8).at(0, y, z) for y, z in ((0.62, 0.208), (0.54, 0.23), (0.46, 0.238))
    ]

    return Character(
        head,
        join(
            head.skull(fur),
            head.spot(0, -0.145, 0.17, 0.135, "#f7dcb8"),
            _on_head(
                _nose(head, -0.06, 0.042),
                lens,
                lens.on_side(-1),
                bridge,
                hat.turned(z=6).at(-0.02, 1.425, 0.02),
            ),
            *_ears(ear.at(0.07, 0.02, 0)),
            _upper_body(join(apron, _bow(0.075, straw).at(0, 0.725, 0.185), *buttons)),
            *_arms(CREAM, fur, fur, 0.45),
            *_legs("#3b4a6b", fur, "#6b3f22")
        ),
    )


CHARACTERS = {"Rilo": rilo, "Bix": bix, "Quilmo": quilmo}
