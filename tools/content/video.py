"""Draws the sample video, videos/balloon.mp4: a balloon over rolling hills. It is silent and loops."""

import math
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 640, 360
RATE = 25
SECONDS = 6
OVERSAMPLING = 2


class Pen:
    """Draws in the video's pixels on a larger picture, which smooths the edges once it is reduced."""

    def __init__(self, picture):
        self._draw = ImageDraw.Draw(picture)

    def polygon(self, points, color):
        self._draw.polygon([(x * OVERSAMPLING, y * OVERSAMPLING) for x, y in points], color)

    def oval(self, x, y, radius_x, radius_y, color):
        box = (x - radius_x, y - radius_y, x + radius_x, y + radius_y)
        self._draw.ellipse([side * OVERSAMPLING for side in box], color)

    def line(self, points, width, color):
        self._draw.line([(x * OVERSAMPLING, y * OVERSAMPLING) for x, y in points], color, width * OVERSAMPLING, "curve")


def wave(turns):
    return math.sin(turns * math.tau)


def draw_sky():
    size = (WIDTH * OVERSAMPLING, HEIGHT * OVERSAMPLING)
    fade = Image.linear_gradient("L").resize(size)
    sky = Image.composite(Image.new("RGB", size, "#fff3d6"), Image.new("RGB", size, "#6cc3f5"), fade)
    for radius, color in ((48, "#fff0b8"), (36, "#ffd24d")):
        Pen(sky).oval(540, 74, radius, radius, color)
    return sky


def passing(x, phase, margin=70):
    """Where something that starts at `x` is when it crosses the picture once in a loop."""
    return (x - phase * (WIDTH + 2 * margin)) % (WIDTH + 2 * margin) - margin


def draw_cloud(pen, x, y):
    for dx, dy, radius_x, radius_y in ((0, 8, 52, 14), (-16, -2, 21, 19), (13, -7, 25, 23)):
        pen.oval(x + dx, y + dy, radius_x, radius_y, "#ffffff")


def draw_hills(pen, ground, color):
    pen.polygon([(x, ground(x)) for x in range(0, WIDTH + 1, 4)] + [(WIDTH, HEIGHT), (0, HEIGHT)], color)


def draw_tree(pen, x, y):
    pen.line([(x, y + 6), (x, y - 20)], 6, "#8a5a3c")
    pen.oval(x, y - 32, 18, 21, "#2f9e5b")


def draw_house(pen, x, y):
    pen.polygon([(x - 22, y + 10), (x - 22, y - 24), (x + 22, y - 24), (x + 22, y + 10)], "#fffaf0")
    pen.polygon([(x - 29, y - 23), (x, y - 46), (x + 29, y - 23)], "#e8604c")
    pen.line([(x - 8, y + 10), (x - 8, y - 11)], 10, "#4d7fd6")
    pen.oval(x + 10, y - 10, 5, 5, "#ffd24d")


def draw_land(pen, phase):
    draw_hills(pen, lambda x: 262 + 16 * wave(x / 320 + phase), "#a9dfb4")

    def near(x):
        return 318 + 11 * wave(x / 390 + 2 * phase)

    draw_hills(pen, near, "#6cc96f")
    for start, draw in ((90, draw_tree), (150, draw_house), (215, draw_tree), (480, draw_tree), (640, draw_house)):
        x = passing(start, phase)
        draw(pen, x, near(x))


def draw_balloon(pen, x, y):
    def outline(side):
        """One seam from the top to the neck; `side` runs from -1 at the left to 1 at the right."""
        angles = (math.radians(degrees) for degrees in range(0, 131, 5))
        return [(x + side * 62 * math.sin(a), y - 62 * math.cos(a)) for a in angles] + [(x + side * 15, y + 76)]

    for side in (-1, 1):
        pen.line([(x + side * 13, y + 74), (x + side * 12, y + 98)], 2, "#6b4a33")
    pen.polygon([(x - 17, y + 96), (x + 17, y + 96), (x + 13, y + 118), (x - 13, y + 118)], "#b9793f")
    pen.line([(x - 19, y + 97), (x + 19, y + 97)], 5, "#8a5a3c")
    for width, color in ((1, "#f0507a"), (0.68, "#ffd24d"), (0.26, "#7a5cf0")):
        pen.polygon(outline(-width) + outline(width)[::-1], color)


def draw_frame(sky, phase):
    picture = sky.copy()
    pen = Pen(picture)
    for x, y in ((120, 62), (400, 150), (650, 96)):
        draw_cloud(pen, passing(x, phase), y)
    draw_land(pen, phase)
    draw_balloon(pen, 280 + 22 * wave(phase), 108 + 12 * wave(2 * phase))
    for x, y in ((104, 150), (140, 128)):
        tip = y - 3 - 6 * wave(9 * phase + x / 100)
        pen.line([(x - 13, tip), (x - 6, y - 4), (x, y), (x + 6, y - 4), (x + 13, tip)], 2, "#2b2350")
    return picture.reduce(OVERSAMPLING)


def encode(path):
    sky = draw_sky()
    count = RATE * SECONDS
    frames = b"".join(draw_frame(sky, index / count).tobytes() for index in range(count))
    source = f"-f rawvideo -pixel_format rgb24 -video_size {WIDTH}x{HEIGHT} -framerate {RATE} -i -".split()
    # This profile is the cheapest to decode.
    codec = "-c:v libx264 -profile:v baseline -preset fast -crf 20 -pix_fmt yuv420p".split()
    subprocess.run(["ffmpeg", "-v", "error", "-y", *source, *codec, path], input=frames, check=True)


def build(job):
    job.make(["videos/balloon.mp4"], [Path(__file__)], encode)
