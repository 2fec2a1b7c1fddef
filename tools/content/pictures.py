"""Renders word pictures from the emoji font: content/pictures/*.emoji.yaml gives pictures/NAME.png."""

import re
from functools import cache, partial
from pathlib import Path

import yaml
from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
FONT_SIZE = 109  # The only size that the font holds.
CELL = 144  # Pixels: a square around one glyph.
SIZE = 256  # Pixels.


@cache
def _font():
    return ImageFont.truetype(FONT_FILE, FONT_SIZE)


def render(emoji, size):
    left, top, right, bottom = _font().getbbox(emoji)
    if bottom == top:
        raise ValueError(f'"{emoji}" is not an emoji')
    # Several emoji stand side by side in the same square.
    side = max(CELL, right - left)
    picture = Image.new("RGBA", (side, side))
    corner = ((side - right - left) // 2, (side - bottom - top) // 2)
    ImageDraw.Draw(picture).text(corner, emoji, font=_font(), embedded_color=True)
    # Drawing on transparent black has multiplied the colours by their alpha.
    picture = Image.frombytes("RGBa", picture.size, picture.tobytes())
    return picture.resize((size, size), Image.BICUBIC).convert("RGBA")


def _render(emoji, table, path):
    try:
        render(emoji, SIZE).save(path)
    except ValueError as error:
        raise ValueError(f"{table}: {path.stem}: {error}") from None


def build(job):
    seen = {}
    for table in sorted((job.source / "pictures").glob("*.emoji.yaml")):
        with table.open(encoding="utf-8") as file:
            entries = yaml.load(file, yaml.BaseLoader) or {}
        for name, emoji in entries.items():
            if not re.fullmatch(r"[\w' -]+", name):
                raise ValueError(f'{table}: "{name}" cannot be a file name')
            first_emoji, first_table = seen.setdefault(name, (emoji, table))
            if first_emoji != emoji:
                raise ValueError(f'{table}: "{name}" is already {first_emoji} in {first_table.name}')
            job.make([f"pictures/{name}.png"], [Path(__file__), emoji], partial(_render, emoji, table))
