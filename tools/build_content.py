"""Turns the sources in content/ into generated assets, redoing only what changed.

Every module in tools/content/ that has a function `build(job)` is a step.
"""

import hashlib
import importlib
import json
import sys
from pathlib import Path

STEPS = Path(__file__).resolve().parent / "content"


class Job:
    """What a step works with: the two folders, and the memory of what was built from what."""

    def __init__(self, source, output):
        self.source = source
        self.output = output
        self._stamp_file = output / ".stamps.json"
        self._before = json.loads(self._stamp_file.read_text()) if self._stamp_file.exists() else {}
        self._now = {}

    def make(self, outputs, inputs, action):
        """Calls `action(*paths)` to write `outputs` unless they were already made from the same `inputs`.

        Outputs are relative to the output folder. An input that is a Path counts by its contents (name the
        step's own scripts too), anything else by its repr.
        """
        digest = hashlib.sha256()
        for item in inputs:
            digest.update(item.read_bytes() if isinstance(item, Path) else repr(item).encode())
        stamp = digest.hexdigest()
        names = [str(name) for name in outputs]
        paths = [self.output / name for name in names]
        if any(
            self._before.get(name) != stamp or not path.exists() for name, path in zip(names, paths)
        ):
            for name, path in zip(names, paths):
                self._before[name] = None
                path.parent.mkdir(parents=True, exist_ok=True)
            action(*paths)
        self._now.update(dict.fromkeys(names, stamp))

    def write_text(self, name, text):
        self.make([name], [text], lambda path: path.write_text(text, encoding="utf-8"))

    def remove_leftovers(self):
        for name in self._before.keys() - self._now.keys():
            (self.output / name).unlink(missing_ok=True)
            del self._before[name]

    def save_stamps(self):
        self._stamp_file.write_text(json.dumps(self._before | self._now, indent=0))


def main():
    source, output = (Path(argument).resolve() for argument in sys.argv[1:3])
    output.mkdir(parents=True, exist_ok=True)
    job = Job(source, output)
    try:
        for script in sorted(STEPS.glob("*.py")):
            step = importlib.import_module(f"content.{script.stem}")
            if hasattr(step, "build"):
                step.build(job)
        job.remove_leftovers()
    finally:
        job.save_stamps()


if __name__ == "__main__":
    main()
