"""Draws a posed character into a picture with a clear background, for the menus."""

import numpy as np
from PIL import Image

from . import rotation, skeleton
from .shapes import join

_OVERSAMPLING = 2
_SUN = rotation.unit((-0.35, 0.55, 0.75))


def _light(normals):
    """As in the engine's mesh shader."""
    sun = np.clip(normals @ _SUN * 0.65 + 0.45, 0, 1)[:, None]
    return (0.56, 0.5, 0.58) + sun * (0.48, 0.53, 0.44)


def _rasterise(points, colours, triangles, size):
    pixels, depths = np.zeros((size, size, 4)), np.full((size, size), -np.inf)
    corners = points[triangles]
    areas = np.cross(corners[:, 1, :2] - corners[:, 0, :2], corners[:, 2, :2] - corners[:, 0, :2])
    facing = areas > 1e-6
    for corner, area, colour in zip(corners[facing], areas[facing], colours[triangles[facing]]):
        left, bottom = np.clip(np.floor(corner[:, :2].min(0)), 0, size).astype(int)
        right, top = np.clip(np.ceil(corner[:, :2].max(0)) + 1, 0, size).astype(int)
        dx = corner[:, 0] - np.arange(left, right)[None, :, None]
        dy = corner[:, 1] - np.arange(bottom, top)[:, None, None]
        shares = (
            dx[..., [1, 2, 0]] * dy[..., [2, 0, 1]] - dx[..., [2, 0, 1]] * dy[..., [1, 2, 0]]
        ) / area
        depth = shares @ corner[:, 2]
        seen = (shares.min(-1) >= -1e-9) & (depth > depths[bottom:top, left:right])
        depths[bottom:top, left:right][seen] = depth[seen]
        pixels[bottom:top, left:right, :3][seen] = shares[seen] @ colour
    pixels[..., 3] = np.isfinite(depths)
    return pixels[::-1]


def portrait(character, stance, expression, turn, centre_y, span, size=512):
    """A square picture of `span` metres about the height `centre_y`, the character turned by `turn` degrees."""
    shape = join(character.body, character.head.features(expression))
    bones = rotation.matrix(rotation.euler(4, turn, 0)) @ skeleton.skinning_matrices(stance.pose())
    skin = np.einsum("vj,vjab->vab", shape.weights, bones[shape.joints])
    positions = np.einsum("vab,vb->va", skin[:, :3, :3], shape.positions) + skin[:, :3, 3]
    light = _light(rotation.unit(np.einsum("vab,vb->va", skin[:, :3, :3], shape.normals)))
    light[len(character.body.positions) :] = 1
    large = size * _OVERSAMPLING
    points = ((positions - (0, centre_y, 0)) / span + 0.5) * large
    pixels = _rasterise(
        points, np.clip(shape.colours * light, 0, 1) ** (1 / 2.2), shape.triangles, large
    )
    return Image.fromarray((pixels * 255).round().astype(np.uint8), "RGBA").resize(
        (size, size), Image.LANCZOS
    )
