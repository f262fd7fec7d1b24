#!/usr/bin/env python3
"""Cases of the include check, each on a small tree in a temporary folder."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402


def tree(files):
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


CLEAN = {
    "engine/core/Object.h": "#pragma once\n",
    "engine/render/Mesh.h": '#include "engine/core/Object.h"\n',
    "engine/ui/Image.h": '#include "engine/render/Mesh.h"\n',
    "engine/render/Gl.cpp": "#include <epoxy/gl.h>\n",
    "race/Base.h": '#include "engine/core/Object.h"\n',
    "run/Runner.h": '#include "race/Base.h"\n',
    "run/Runner.cpp": '#include "run/Runner.h"\n#include "run/Hud.h"\n',
    "run/Hud.h": "#pragma once\n",
    "scenes/Build.h": '#include "run/Runner.h"\n',
    "app/Main.cpp": '#include "scenes/Build.h"\n',
}


class IncludeCheck(unittest.TestCase):
    def faults(self, extra):
        with tree({**CLEAN, **extra}) as root:
            return check_includes.check(root)

    def test_clean_tree_passes(self):
        self.assertEqual(self.faults({}), [])

    def test_each_wrong_way_is_named(self):
        cases = [
            ({"run/Bad.cpp": '#include "scenes/Build.h"\n'}, "run must not include scenes"),
            ({"engine/core/Bad.cpp": '#include "run/Runner.h"\n'}, "engine must not include run"),
            ({"platform/Bad.cpp": '#include "race/Base.h"\n'}, "platform must not include race"),
            ({"engine/render/Bad.cpp": '#include "engine/ui/Image.h"\n'},
             "engine/render must not include engine/ui"),
            ({"run/Bad.cpp": "#include <SDL2/SDL.h>\n"}, "back-end header SDL2/SDL.h"),
            ({"scenes/Bad.cpp": "#include <btBulletDynamicsCommon.h>\n"}, "back-end header"),
            ({"run/Bad.h": "#include <AL/al.h>\n"}, "back-end header AL/al.h"),
        ]
        for extra, expected in cases:
            with self.subTest(extra=extra):
                found = self.faults(extra)
                self.assertTrue(any(expected in f for f in found), found)

    def test_folder_and_file_circles(self):
        found = self.faults({"race/Base.cpp": '#include "run/Runner.h"\n'})
        self.assertTrue(any(f.startswith("folder circle: ") and "race" in f and "run" in f for f in found),
                        found)
        found = self.faults({"run/Hud.cpp": '#include "run/Runner.h"\n'})
        self.assertTrue("file circle: run/Runner -> run/Hud -> run/Runner" in found,
                        found)

    def test_private_header_of_one_unit_is_part_of_it(self):
        self.assertEqual(self.faults({
            "run/Hud.cpp": '#include "run/Hud.h"\n#include "run/HudTable.h"\n',
            "run/HudTable.h": '#include "run/Hud.h"\n'}), [])

    def test_engine_module_pairs_may_call_each_other_from_cpp(self):
        self.assertEqual(self.faults({
            "engine/core/Engine.h": '#include "engine/core/Object.h"\n',
            "engine/core/Object.cpp": '#include "engine/core/Engine.h"\n'}), [])
        found = self.faults({
            "engine/core/Engine.h": '#include "engine/core/Object.h"\n',
            "engine/core/Engine.cpp": '#include "engine/core/Engine.h"\n',
            "engine/core/Object.h": '#include "engine/core/Engine.h"\n',
            "engine/core/Object.cpp": '#include "engine/core/Object.h"\n'})
        self.assertTrue(any(f.startswith("file circle") for f in found), found)


if __name__ == "__main__":
    unittest.main()
