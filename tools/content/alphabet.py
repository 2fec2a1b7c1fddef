"""Makes the tracing letters, their pictures and the menu's buttons from content/alphabet/strokes.yaml."""

import subprocess
from functools import partial
from pathlib import Path

import numpy as np
import yaml
from PIL import Image, ImageDraw, ImageFont

from content import pictures

# In world units, of which one is 100 units of a picture.
REACH = 0.48  # How far a finger may stray from the middle of a stroke; also the radius of a tracing point.
WOBBLE = 0.25  # Within this, a stroke must meet the same points however it wobbles.
CLEARANCE = 1.05  # Between a point and anything that does not run through it.
STEP = 0.05

COLOURS = ["#1A7BD9", "#23994D", "#E8650F", "#7452DB", "#DE3546"]
DIGITS = [  # The picture reader knows no text.
    "M-5-5l6-5v20",
    "M-6-5a6 6 0 1 1 10 4L-6 10H7",
    "M-5-9H6L0-2a6 6 0 1 1-6 9",
    "M3 10V-10L-7 4H8",
]


def _outline(steps):
    """The corners of a stroke, with its arcs as short lines."""
    corners = []
    for step in steps:
        if len(step) == 2:
            corners.append(step)
        else:
            x, y, rx, ry, start, end = step
            angles = np.radians(np.linspace(start, end, abs(end - start) // 6 + 1))
            corners += zip(x + rx * np.cos(angles), y + ry * np.sin(angles))
    corners = np.array(corners, float)
    return corners[np.append(True, _lengths(corners) > 1e-6)]


def _lengths(corners):
    return np.linalg.norm(np.diff(corners, axis=0), axis=1)


def _walk(corners):
    """Evenly spaced places along a stroke."""
    along = np.append(0, np.cumsum(_lengths(corners)))
    places = np.linspace(0, along[-1], int(along[-1] / STEP) + 1)
    return np.column_stack([np.interp(places, along, corners[:, axis]) for axis in (0, 1)])


def _distance(point, places):
    return np.linalg.norm(np.array(places) - point, axis=1).min()


def _tracing_points(walks):
    """The ends of all strokes, and places between them where no other stroke is near."""
    points = []
    for end in (walk[index] for walk in walks for index in (0, -1)):
        if not points or _distance(end, points) > WOBBLE:
            points.append(end)
    for walk in walks:
        others = [other for other in walks if other is not walk]
        for index in (len(walk) // 3, 2 * len(walk) // 3):
            own_far_parts = np.delete(walk, slice(max(0, index - 40), index + 40), axis=0)
            obstacles = np.vstack([points, own_far_parts, *others])
            if _distance(walk[index], obstacles) > CLEARANCE:
                points.append(walk[index])
    return np.array(points)


def _points_met(walk, points):
    met = []
    for place in walk:
        distances = np.linalg.norm(points - place, axis=1)
        index = int(distances.argmin()) + 1
        if distances.min() <= REACH and met[-1:] != [index]:
            met.append(index)
    return met


def _order(letter, walk, points):
    order = _points_met(walk, points)
    for angle in np.radians(range(0, 360, 45)):
        if _points_met(walk + WOBBLE * np.array([np.cos(angle), np.sin(angle)]), points) != order:
            raise ValueError(f"strokes.yaml: {letter}: a stroke passes too near the end of another")
    return order


def _rounded(places):
    return np.round(places, 3).tolist()


def _letter_object(letter, outlines):
    walks = [_walk(outline) for outline in outlines]
    points = _tracing_points(walks)
    made = {"name": letter, "tag": "Letter", "active": False}
    made["SpriteRenderer"] = {"sprite": f"alphabet/guides/{letter}", "sorting_order": 2}
    for number, (outline, walk) in enumerate(zip(outlines, walks), 1):
        made[f"PathCollider#{number}"] = {"radius": REACH, "points": _rounded(outline)}
        made[f"TracingPart#{number}"] = {"priority": number, "order": _order(letter, walk, points)}
    made["children"] = [
        {
            "name": f"Point {index}",
            "tag": "TracingPoint",
            "position": [*_rounded(point), 1],
            "TracingPoint": {"index": index},
            "CircleCollider": {"radius": REACH},
        }
        for index, point in enumerate(points, 1)
    ]
    return made


def _path(places):
    return "M" + "L".join(f"{x * 100:.1f} {-y * 100:.1f}" for x, y in places)


def _line(path, colour, width, more=""):
    return (
        f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
        f'stroke-linecap="round" stroke-linejoin="round" {more}/>'
    )


def _svg(size, content):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
        f'<g transform="translate({size / 2} {size / 2})">{"".join(content)}</g></svg>'
    )


def _guide(outlines):
    """The letter to trace: each stroke has its number near its start and an arrow near its end."""
    whole = "".join(map(_path, outlines))
    content = [_line(whole, "#A79FC4", 76), _line(whole, "#F4F1FB", 66)]
    content += [
        _line(_path(outline), "#A79FC4", 5, 'stroke-dasharray="2 14"') for outline in outlines
    ]
    for number, walk in enumerate(map(_walk, outlines)):
        colour = COLOURS[number]
        tip, back = walk[-9], (walk[-13] - walk[-9]) * 0.8
        side = np.array([-back[1], back[0]])
        content.append(_line(_path([tip + back + side, tip, tip + back - side]), colour, 8))
        content.append(
            f'<circle cx="{walk[0][0] * 100}" cy="{-walk[0][1] * 100}" r="11" fill="{colour}"/>'
        )
    drawn_over = [np.array([99, 99])]
    for number, walk in enumerate(map(_walk, outlines)):
        x, y = next(place for place in walk[9:] if _distance(place, drawn_over) > 0.5)
        drawn_over.extend(walk)
        content.append(
            f'<g transform="translate({x * 100} {-y * 100})"><circle r="20" fill="{COLOURS[number]}"/>'
            f'{_line(DIGITS[number], "#FFFFFF", 4)}</g>'
        )
    return _svg(580, content)


def _tile(outlines, colour, face):
    return _svg(
        124,
        [
            '<rect x="-58" y="-54" width="116" height="114" rx="24" fill="#D5D0E2"/>',
            f'<rect x="-58" y="-60" width="116" height="112" rx="24" fill="{face}"/>',
            f'<g transform="translate(0 -4) scale(0.16)">{_line("".join(map(_path, outlines)), colour, 85)}</g>',
        ],
    )


def _reward(entry, outlines, colour, path):
    """The letter beside a word that starts with it. Drawn large and reduced, for smooth edges."""
    picture = Image.new("RGBA", (1800, 1020), colour + "00")
    pen = ImageDraw.Draw(picture)
    for x, y in np.vstack([_walk(outline) for outline in outlines]) * [150, -150] + [450, 500]:
        pen.ellipse([x - 52, y - 52, x + 52, y + 52], colour)
    picture.alpha_composite(pictures.render(entry["emoji"], 600), (1020, 100))
    font_file = subprocess.check_output(["fc-match", "--format=%{file}", "Andika:bold"], text=True)
    pen.text((1320, 830), entry["word"], "#2B2350", ImageFont.truetype(font_file, 170), anchor="mm")
    picture.convert("RGBa").resize((660, 374), Image.LANCZOS).convert("RGBA").save(path)


def _menu_button(letter, index):
    row, column = divmod(index, 9)
    tile = f"alphabet/tiles/{letter}"
    return {
        "name": f"{letter}-{index}",
        "position": [
            round((column - (3.5 if row == 2 else 4)) * 1.34, 3),
            round(1.5 - row * 1.36, 3),
            1,
        ],
        "SpriteRenderer": {"sprite": tile},
        "BoxCollider": {"size": 1.2},
        "AlphabetButton": {
            "message": "LoadLetter",
            "normalIcon": tile,
            "hoverIcon": tile + "_pressed",
            "clickReleaseSFx": "sounds/tap",
        },
    }


def _write_prefabs(table, outlines, letters_file, buttons_file):
    letters = {
        "name": "Letters",
        "WritingHandler": {
            "letters": list(table),
            "lSprites": [f"alphabet/words/{letter}" for letter in table],
        },
        "children": [_letter_object(letter, outlines[letter]) for letter in table],
    }
    buttons = {
        "name": "Alphabet",
        "children": [_menu_button(letter, i) for i, letter in enumerate(table)],
    }
    for prefab, path in (letters, letters_file), (buttons, buttons_file):
        path.write_text(yaml.safe_dump(prefab, sort_keys=False, default_flow_style=None))


def build(job):
    source = job.source / "alphabet" / "strokes.yaml"
    if not source.exists():
        return
    table = yaml.safe_load(source.read_text(encoding="utf-8"))
    outlines = {
        letter: [_outline(steps) for steps in entry["strokes"]] for letter, entry in table.items()
    }
    script = Path(__file__)
    prefabs = ["alphabet/letters.yaml", "alphabet/buttons.yaml"]
    job.make(prefabs, [script, source], partial(_write_prefabs, table, outlines))
    for index, (letter, entry) in enumerate(table.items()):
        colour = COLOURS[index % len(COLOURS)]
        job.write_text(f"alphabet/guides/{letter}.svg", _guide(outlines[letter]))
        job.write_text(f"alphabet/tiles/{letter}.svg", _tile(outlines[letter], colour, "#FFFFFF"))
        job.write_text(
            f"alphabet/tiles/{letter}_pressed.svg", _tile(outlines[letter], colour, "#FFE08A")
        )
        reward = partial(_reward, entry, outlines[letter], colour)
        job.make([f"alphabet/words/{letter}.png"], [script, entry, colour], reward)
