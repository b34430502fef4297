#!/usr/bin/env python3
"""The layering check run on small trees: which changes it lets through and which it stops."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "layering")

LAYOUT = """# Layout

Words before the list, with `tests/` named in passing.

## Order

1. `low/`: the bottom.
2. `mid/`: the middle.
3. `top/`: the top.

## Something else

1. `other/`: not part of the order.
"""

# Today's tree: mid reaches up into top once, and every other include runs downward.
TREE = {
    "low/a.h": '#pragma once\n#include "low/b.h"\n',
    "mid/m.cpp": '#include "low/a.h"\n#include "top/t.h"\n#include <vector>\n',
    "top/t.h": '#pragma once\n#include "mid/m.h"\n#include "low/a.h"\n',
    "tests/low_test.cpp": '#include "top/t.h"\n',
}


def run(root, *args):
    p = subprocess.run([sys.executable, SCRIPT, "--root", root, *args],
                       capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


class Layering(unittest.TestCase):
    def scratch(self):
        root = tempfile.mkdtemp(prefix="layering-")
        self.addCleanup(shutil.rmtree, root)
        return root

    def tree(self):
        root = self.scratch()
        files = dict(TREE)
        files["docs/layout.md"] = LAYOUT
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        code, out = run(root, "--update")
        self.assertEqual(code, 0, out)
        return root

    def add(self, root, rel, text):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a") as f:
            f.write(text)

    def test_the_baseline_holds_the_upward_pairs_with_their_counts(self):
        root = self.tree()
        with open(os.path.join(root, "scripts", "layering-baseline.txt")) as f:
            rows = [line.split() for line in f if not line.startswith("#")]
        self.assertEqual(rows, [["mid", "top", "1"]])
        code, out = run(root)
        self.assertEqual(code, 0, out)
        self.assertIn("1 of 4 cross-folder includes run upward, over 1 pairs", out)

    def test_changes_against_the_baseline(self):
        cases = [
            # (what changes, file, text appended, passes, words in the output)
            ("a downward include", "top/u.cpp", '#include "mid/m.h"\n', True, []),
            ("a test reaching up", "tests/t_test.cpp", '#include "top/t.h"\n', True, []),
            ("a same-folder include", "low/c.cpp", '#include "low/a.h"\n', True, []),
            ("an include in angle brackets", "low/c.cpp", '#include <top/t.h>\n', True, []),
            ("a known pair grows", "mid/n.cpp", '#include "top/t.h"\n', False,
             ["mid/ includes top/ above it 2 times (1 allowed)", "mid/n.cpp:1 -> top/t.h"]),
            ("a new pair", "low/c.cpp", '\n#include "mid/m.h"\n', False,
             ["low/ includes mid/ above it 1 time (a new pair)", "low/c.cpp:2 -> mid/m.h"]),
            ("game code reaching into tests", "low/c.cpp", '#include "tests/x.h"\n', False,
             ["low/ includes tests/"]),
            ("a folder of code outside the order", "side/s.cpp", "int s;\n", False,
             ["side/ holds code but has no place in docs/layout.md"]),
        ]
        for what, rel, text, passes, words in cases:
            with self.subTest(what):
                root = self.tree()
                self.add(root, rel, text)
                code, out = run(root)
                self.assertEqual(code == 0, passes, out)
                for w in words:
                    self.assertIn(w, out)

    def test_a_count_that_falls_passes_and_asks_for_an_update_that_keeps_it_down(self):
        root = self.tree()
        os.remove(os.path.join(root, "mid", "m.cpp"))
        code, out = run(root)
        self.assertEqual(code, 0, out)
        self.assertIn("run scripts/layering --update", out)
        self.assertEqual(run(root, "--update")[0], 0)
        self.add(root, "mid/m.cpp", '#include "top/t.h"\n')
        code, out = run(root)
        self.assertNotEqual(code, 0, out)
        self.assertIn("(a new pair)", out)

    def test_list_prints_every_upward_include_and_the_pairs(self):
        root = self.tree()
        code, out = run(root, "--list")
        self.assertEqual(code, 0, out)
        self.assertIn("mid/m.cpp:2 -> top/t.h", out)
        self.assertIn("mid -> top: 1", out)

    def test_a_layout_without_its_order_stops_the_check(self):
        for what, layout in [("no list", "# Layout\n\n## Order\n\nNothing yet.\n"),
                             ("a folder twice", LAYOUT.replace("`top/`", "`low/`"))]:
            with self.subTest(what):
                root = self.scratch()
                os.makedirs(os.path.join(root, "docs"))
                with open(os.path.join(root, "docs", "layout.md"), "w") as f:
                    f.write(layout)
                code, out = run(root)
                self.assertNotEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
