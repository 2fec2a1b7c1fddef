"""No folder of src/ includes a library that its CMakeLists.txt does not use, directly or through another."""

import re
import unittest
from pathlib import Path

SOURCES = Path(__file__).resolve().parents[2] / "src"


def library_of(path):
    parts = Path(path).parts
    if parts[0] != "engine":
        return parts[0]
    return f"engine_{parts[1]}" if len(parts) > 2 else "engine"


def declared_uses():
    uses = {}
    for lists in SOURCES.rglob("CMakeLists.txt"):
        call = re.search(r"rilobix_library\((\w+)\s+USES(.*?)(?:PACKAGES|PRIVATE|\))", lists.read_text(), re.S)
        if call:
            uses[call[1]] = call[2].split()
    uses["engine"] = [name for name in uses if name.startswith("engine_")]
    return uses


def reachable(library, uses):
    return {library}.union(*(reachable(used, uses) for used in uses.get(library, [])))


class Layers(unittest.TestCase):
    def test_no_include_points_against_an_arrow(self):
        uses = declared_uses()
        allowed = {library: reachable(library, uses) for library in uses}
        strays = []
        for file in [*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]:
            name = file.relative_to(SOURCES)
            for included in re.findall(r'^#include "(.+)"', file.read_text(), re.M):
                if library_of(included) not in allowed[library_of(name)]:
                    strays.append(f"{name} includes {included}")
        self.assertEqual(strays, [])


if __name__ == "__main__":
    unittest.main()
