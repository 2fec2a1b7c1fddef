"""Writes characters, motions and scenery as binary glTF 2.0."""

import json
import struct

import numpy as np

from . import motions, skeleton

_COMPONENTS = {"float32": 5126, "uint16": 5123}
_TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
_UNLIT = "KHR_materials_unlit"


class _File:
    def __init__(self):
        self.json = {"asset": {"version": "2.0"}, "scene": 0}
        self.buffer = bytearray()

    def add(self, kind, entry):
        self.json.setdefault(kind, []).append(entry)
        return len(self.json[kind]) - 1

    def accessor(self, values, dtype="float32"):
        values = np.asarray(values, dtype).reshape(len(values), -1)
        view = self.add(
            "bufferViews",
            {"buffer": 0, "byteOffset": len(self.buffer), "byteLength": values.nbytes},
        )
        self.buffer += values.tobytes() + bytes(-values.nbytes % 4)
        return self.add(
            "accessors",
            {
                "bufferView": view,
                "componentType": _COMPONENTS[dtype],
                "count": len(values),
                "type": _TYPES[values.shape[1]],
                "min": values.min(0).tolist(),
                "max": values.max(0).tolist(),
            },
        )

    def primitive(self, shape, skinned=False, lit=True):
        attributes = {
            "POSITION": self.accessor(shape.positions),
            "NORMAL": self.accessor(shape.normals),
            "COLOR_0": self.accessor(shape.colours),
        }
        if skinned:
            attributes |= {
                "JOINTS_0": self.accessor(shape.joints, "uint16"),
                "WEIGHTS_0": self.accessor(shape.weights),
            }
        material = {"pbrMetallicRoughness": {"metallicFactor": 0}}
        if not lit:
            material["extensions"] = {_UNLIT: {}}
            self.json["extensionsUsed"] = [_UNLIT]
        return {
            "attributes": attributes,
            "indices": self.accessor(shape.triangles.ravel(), "uint16"),
            "material": self.add("materials", material),
        }

    def add_skeleton(self):
        """The bones become the first nodes, standing at ease."""
        for name, (translation, turn) in zip(
            skeleton.NAMES, skeleton.local_poses(motions.Stance().pose())
        ):
            node = {"name": name, "translation": translation.tolist(), "rotation": turn.tolist()}
            if children := [
                index for index, parent in enumerate(skeleton.PARENTS) if parent == name
            ]:
                node["children"] = children
            self.add("nodes", node)

    def finish(self, roots):
        self.add("scenes", {"nodes": roots})
        self.add("buffers", {"byteLength": len(self.buffer)})
        text = json.dumps(self.json).encode()
        text += b" " * (-len(text) % 4)
        chunks = (
            struct.pack("<I4s", len(text), b"JSON")
            + text
            + struct.pack("<I4s", len(self.buffer), b"BIN")
            + self.buffer
        )
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def character_file(character):
    file = _File()
    file.add_skeleton()
    shapes = character.head.blend_shapes()
    body = file.primitive(character.body, skinned=True)
    face = file.primitive(character.head.features(), skinned=True, lit=False)
    face["targets"] = [{"POSITION": file.accessor(movement)} for movement in shapes.values()]
    # The format wants as many targets on every primitive of a mesh.
    body["targets"] = [{"POSITION": file.accessor(0 * character.body.positions)}] * len(shapes)
    mesh = file.add(
        "meshes",
        {"name": "Body", "primitives": [body, face], "extras": {"targetNames": list(shapes)}},
    )
    skin = file.add(
        "skins",
        {
            "joints": list(range(len(skeleton.NAMES))),
            "inverseBindMatrices": file.accessor(np.linalg.inv(skeleton.BIND).transpose(0, 2, 1)),
        },
    )
    return file.finish([0, file.add("nodes", {"name": "Body", "mesh": mesh, "skin": skin})])


def motion_file(name, motion, seconds):
    file = _File()
    file.add_skeleton()
    phases = np.linspace(0, 1, round(seconds * motions.FRAMES_PER_SECOND) + 1)
    poses = [motion(phase).pose() for phase in phases]
    tracks = [
        (bone, "rotation", [pose[bone] for pose in poses])
        for bone in poses[0]
        if bone in skeleton.JOINT
    ]
    tracks.append(
        ("Hips", "translation", [skeleton.BIND[0, :3, 3] + (0, pose["lift"], 0) for pose in poses])
    )
    times = file.accessor(phases * seconds)
    file.add(
        "animations",
        {
            "name": name,
            "samplers": [
                {"input": times, "output": file.accessor(values)} for _, _, values in tracks
            ],
            "channels": [
                {"sampler": index, "target": {"node": skeleton.JOINT[bone], "path": path}}
                for index, (bone, path, _) in enumerate(tracks)
            ],
        },
    )
    return file.finish([0])


def scenery_file(place, sky):
    file = _File()
    primitives = [file.primitive(shape) for shape in place] + [
        file.primitive(shape, lit=False) for shape in sky
    ]
    mesh = file.add("meshes", {"name": "Scenery", "primitives": primitives})
    return file.finish([file.add("nodes", {"name": "Scenery", "mesh": mesh})])
