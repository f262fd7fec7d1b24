#!/usr/bin/env python3
"""Self-test of check_class_state.py on small source trees written to a temporary folder."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_class_state  # noqa: E402

GOOD_HEADER = """
#pragma once
#include "engine/core/ClassState.h"
// static inline int inComment = 1;
class Good : public engine::Behaviour {
  public:
    static inline bool flag = false;
    static inline engine::Ref<Good> mee;
    static inline std::vector<int> list{1, 2};
    static inline std::function<void(int)> handler = [](int) { return; };
    static inline int a = 1, b = 2;
    static constexpr int kLimit = 3;
    static inline const std::string kName = "x;y";
    static const char* const kText;
    static std::vector<int> Make(int n);
    static void ResetClassState() {
        flag = false;
        mee.reset();
        list = {1, 2};
        Good::handler = nullptr;
        a = b = 1;
    }
    LR_CLASS_STATE(Good);
    enum class Kind { One, Two };
    struct Row { int x = 0; };
    void Update() override { static int frames = 0; ++frames; }
};
"""

# Each case: the files of a tree, and the texts the problems must contain (none: a clean tree).
CASES = [
    ("a class that resets everything passes", {"run/Good.h": GOOD_HEADER}, []),
    ("a class without a reset",
     {"missions/Bare.h": "class Bare {\n  public:\n    static inline int count = 0;\n};\n"},
     ["missions/Bare.h:1: class `Bare` has class-level fields (`count`) but no ResetClassState()",
      "missions/Bare.h:1: class `Bare` has class-level fields (`count`) but no "
      "LR_CLASS_STATE(Bare)"]),
    ("a reset that is not registered",
     {"promo/Quiet.h": "struct Quiet {\n    static inline int n = 0;\n"
                       "    static void ResetClassState() { n = 0; }\n};\n"},
     ["class `Quiet` has class-level fields (`n`) but no LR_CLASS_STATE(Quiet)"]),
    ("a field the reset leaves out",
     {"race/Half.h": "class Half {\n  public:\n    static inline int kept = 0;\n"
                     "    static inline bool missed = true;\n"
                     "    static void ResetClassState() { kept = 0; if (missed == true) {} }\n"
                     "    LR_CLASS_STATE(Half);\n};\n"},
     ["race/Half.h:4: class `Half`: field `missed` is not reset by its ResetClassState()"]),
    ("a registration naming another class",
     {"frontend/Wrong.h": "class Wrong {\n    static inline int n = 0;\n"
                          "    static void ResetClassState() { n = 0; }\n"
                          "    LR_CLASS_STATE(Other);\n};\n"},
     ["frontend/Wrong.h:4: class `Wrong`: LR_CLASS_STATE(Other) names another class"]),
    ("an out-of-class field reset in the .cpp passes",
     {"online/Outer.h": "class Outer {\n  public:\n    static int hits;\n"
                        "    static void ResetClassState();\n    LR_CLASS_STATE(Outer);\n};\n",
      "online/Outer.cpp": "#include \"online/Outer.h\"\nint Outer::hits = 0;\n"
                          "void Outer::ResetClassState() {\n    hits = 0;\n}\n"},
     []),
    ("an out-of-class definition the reset leaves out",
     {"bots/Tally.h": "class Tally {\n  public:\n    static void ResetClassState();\n"
                      "    LR_CLASS_STATE(Tally);\n};\n",
      "bots/Tally.cpp": "namespace {\nint helper = 0;\n}\nstd::string Tally::last = \"\";\n"
                        "const int Tally::kMax = 4;\nvoid Tally::ResetClassState() {}\n"},
     ["bots/Tally.cpp:4: class `Tally`: field `last` is not reset by its ResetClassState()"]),
    ("a reset declared but never defined",
     {"progress/Lost.h": "class Lost {\n    static inline int n = 0;\n"
                         "    static void ResetClassState();\n    LR_CLASS_STATE(Lost);\n};\n"},
     ["class `Lost`: ResetClassState() is declared but its body is not in the game folders"]),
    ("a nested class answers for its own fields",
     {"run/Nest.h": "class Outer {\n  public:\n    static inline int n = 0;\n"
                    "    static void ResetClassState() { n = 0; }\n    LR_CLASS_STATE(Outer);\n"
                    "    struct Inner {\n        static inline int m = 0;\n    };\n};\n"},
     ["run/Nest.h:6: class `Inner` has class-level fields (`m`) but no ResetClassState()",
      "run/Nest.h:6: class `Inner` has class-level fields (`m`) but no LR_CLASS_STATE(Inner)"]),
    ("another object's member of the same name does not count",
     {"run/Alias.h": "class Alias {\n    static inline int speed = 0;\n"
                     "    static void ResetClassState() { other.speed = 0; Other::speed = 0; }\n"
                     "    LR_CLASS_STATE(Alias);\n};\n"},
     ["run/Alias.h:2: class `Alias`: field `speed` is not reset by its ResetClassState()"]),
    ("braces and statics in literals and comments are not code",
     {"race/Lit.h": "class Lit {\n    static inline char open = '{';\n"
                    "    static inline const char* text = \"};static int fake = 1;\";\n"
                    "    static inline int big = 1'000'000;\n"
                    "    static inline const char* raw = R\"x(}\"; static int z;)x\";\n"
                    "    /* static inline int hidden = 0; } */\n"
                    "    static void ResetClassState() {\n"
                    "        open = '{'; text = \"}\"; big = 0; raw = 0;\n    }\n"
                    "    LR_CLASS_STATE(Lit);\n    static inline int late = 0;\n};\n"},
     ["race/Lit.h:11: class `Lit`: field `late` is not reset by its ResetClassState()"]),
    ("a reset through the class's own list of fields",
     {"race/Ids.h": "class Ids {\n  public:\n    static inline std::string a, b;\n"
                    "    static inline std::string c;\n"
                    "    static void ResetClassState() {\n"
                    "        for (auto* id : All()) id->clear();\n"
                    "        Other::Clear(c);\n    }\n    LR_CLASS_STATE(Ids);\n"
                    "    static std::array<std::string*, 2> All() { return {&a, &Ids::b}; }\n};\n"
                    "struct Other {\n    static void Clear(std::string& s) { c = \"\"; }\n};\n"},
     ["race/Ids.h:4: class `Ids`: field `c` is not reset by its ResetClassState()"]),
    ("folders outside the game are not read",
     {"engine/core/Clock.h": "class Clock {\n    static inline int ticks = 0;\n};\n",
      "scenes/Scene.h": "class Scene {\n    static inline int built = 0;\n};\n"},
     []),
]


class CheckClassStateTest(unittest.TestCase):
    def run_tree(self, files):
        with tempfile.TemporaryDirectory(prefix="class-state-check-") as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            tree = check_class_state.check(root)
            return [f"{p}:{line}: {text}" for p, line, text in tree.problems()], tree

    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what):
                problems, _ = self.run_tree(files)
                if not expected:
                    self.assertEqual(problems, [])
                for text in expected:
                    self.assertTrue(any(text in p for p in problems), f"{text!r} not in {problems}")
                self.assertEqual(len(problems), len(expected), problems)

    def test_fields_are_found_and_constants_functions_and_locals_are_not(self):
        _, tree = self.run_tree({"run/Good.h": GOOD_HEADER})
        (good,) = [c for c in tree.classes if c.name == "Good"]
        self.assertEqual([f.name for f in good.fields],
                         ["flag", "mee", "list", "handler", "a", "b"])

    def test_exit_status_and_report(self):
        with tempfile.TemporaryDirectory(prefix="class-state-check-") as root:
            os.makedirs(os.path.join(root, "run"))
            with open(os.path.join(root, "run", "Bad.h"), "w") as f:
                f.write("class Bad {\n    static inline int n = 0;\n};\n")
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                self.assertEqual(check_class_state.main(["--root", root]), 1)
            self.assertIn("run/Bad.h:1: class `Bad` has class-level fields (`n`) but no "
                          "ResetClassState()", out.getvalue())
            self.assertIn("1 classes with 1 class-level fields checked, 2 problem(s)",
                          out.getvalue())
            os.remove(os.path.join(root, "run", "Bad.h"))
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(check_class_state.main(["--root", root]), 0)


if __name__ == "__main__":
    unittest.main()
