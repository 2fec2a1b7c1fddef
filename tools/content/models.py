"""The characters with their motions, controllers and portraits, and the scenery (see docs/stage.md)."""

from pathlib import Path

from modelling import characters, gltf, motions, scenery
from modelling.face import Expression
from modelling.portrait import portrait

SCRIPTS = [Path(__file__), *sorted(Path(gltf.__file__).parent.glob("*.py"))]

_SMILING = Expression(open=0.6, smile_left=0.6, smile_right=0.6)
_BEAMING = Expression(open=0.8, smile_left=1, smile_right=1, shut=1, brows_up=0.4)

# Picture name: stance, expression, and the height and size in metres of what is shown.
PORTRAITS = {
    "face": (motions.Stance(head=(0, 0, -4)), _SMILING, 1.24, 1.25),
    "waving": (motions.hello(0.5), _SMILING, 0.89, 1.9),
    "cheering": (motions.cheering(0.5), _BEAMING, 0.89, 1.9),
}


def build(job):
    def generate(name, make):
        job.make([name], SCRIPTS, lambda path: path.write_bytes(make()))

    for name, character in characters.CHARACTERS.items():
        generate(f"Models/{name}.glb", lambda: gltf.character_file(character()))
    for name, (motion, seconds) in motions.CLIPS.items():
        generate(f"Animations/{name}.glb", lambda: gltf.motion_file(name, motion, seconds))
    for name, place in scenery.PLACES.items():
        generate(
            f"Environment Prefabs/{name}.glb", lambda: gltf.scenery_file(place(), scenery.sky())
        )

    controller = (job.source / "Animations/mascot_controller.template").read_text(encoding="utf-8")
    for name, turn in (("Rilo", 12), ("Bix", -12)):
        job.write_text(f"Animations/controllers/{name}.yaml", controller.replace("$NAME", name))
        for picture, (stance, expression, height, span) in PORTRAITS.items():
            job.make(
                [f"portraits/{name.lower()}_{picture}.png"],
                SCRIPTS,
                lambda path: portrait(
                    characters.CHARACTERS[name](), stance, expression, turn, height, span
                ).save(path),
            )
