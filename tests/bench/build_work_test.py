#!/usr/bin/env python3
"""The build work benchmark's reading of a Ninja graph and its pairing of units across two trees,
over a small graph written here: a library and a test program whose target the later tree
renames."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import build_work  # noqa: E402

RULES = """rule CXX_COMPILER__{t}_unscanned_RelWithDebInfo
  command = c++ -o $out -c $in
rule CXX_STATIC_LIBRARY_LINKER__base_RelWithDebInfo
  command = ar qc $out $in
rule CXX_EXECUTABLE_LINKER__{t}_RelWithDebInfo
  command = c++ $in -o $out
"""

BUILD = """ninja_required_version = 1.5
include rules.ninja
build base/CMakeFiles/base.dir/Base.cpp.o: CXX_COMPILER__{t}_unscanned_RelWithDebInfo {src}/base/Base.cpp
build base/libbase.a: CXX_STATIC_LIBRARY_LINKER__base_RelWithDebInfo $
    base/CMakeFiles/base.dir/Base.cpp.o
build cmake_object_order_depends_target_{t}: phony || base/libbase.a
build tests/CMakeFiles/{t}.dir/Some$ Test.cpp.o: CXX_COMPILER__{t}_unscanned_RelWithDebInfo $
    {src}/tests/Some$ Test.cpp || cmake_object_order_depends_target_{t}
build {t}: CXX_EXECUTABLE_LINKER__{t}_RelWithDebInfo tests/CMakeFiles/{t}.dir/Some$ Test.cpp.o | $
    base/libbase.a || base/libbase.a
build all: phony {t} base/libbase.a
"""


def make_tree(root, name, target):
    src, out = os.path.join(root, name), os.path.join(root, name + ".out")
    for folder in (os.path.join(src, "base"), os.path.join(src, "tests"), out):
        os.makedirs(folder)
    with open(os.path.join(out, "rules.ninja"), "w") as f:
        f.write(RULES.format(t=target))
    with open(os.path.join(out, "build.ninja"), "w") as f:
        f.write(BUILD.format(t=target, src=src))
    commands = [
        {"directory": out, "file": os.path.join(src, "base/Base.cpp"),
         "command": f"c++ -o base/CMakeFiles/base.dir/Base.cpp.o -c {src}/base/Base.cpp"},
        {"directory": out, "file": os.path.join(src, "tests/Some Test.cpp"),
         "command": f"c++ -o 'tests/CMakeFiles/{target}.dir/Some Test.cpp.o' -c '{src}/tests/Some Test.cpp'"},
    ]
    with open(os.path.join(out, "compile_commands.json"), "w") as f:
        json.dump(commands, f)
    return build_work.Tree(name, src, out)


class BuildWorkTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.before = make_tree(self.dir.name, "a", "old_tests")
        self.after = make_tree(self.dir.name, "b", "new_tests")
        self.graphs = [build_work.Graph(self.before), build_work.Graph(self.after)]

    def tearDown(self):
        self.dir.cleanup()

    def test_the_graph_holds_what_all_reaches_with_escapes_continuations_and_includes(self):
        edges = {g[0][0]: g for _, g in self.graphs[0].edges}
        self.assertEqual(sorted(edges), sorted([
            "base/CMakeFiles/base.dir/Base.cpp.o", "base/libbase.a",
            "cmake_object_order_depends_target_old_tests", "tests/CMakeFiles/old_tests.dir/Some Test.cpp.o",
            "old_tests", "all"]))
        test_unit = edges["tests/CMakeFiles/old_tests.dir/Some Test.cpp.o"]
        self.assertEqual(test_unit[2], ["<src>tests/Some Test.cpp", "cmake_object_order_depends_target_old_tests"])
        self.assertEqual(build_work.edge_kind(edges["base/libbase.a"]), "link")
        self.assertEqual(build_work.edge_kind(test_unit), "compile")

    def test_a_unit_and_its_link_keep_their_names_when_the_target_is_renamed(self):
        names = [sorted(g.ident(e) for _, e in g.edges if build_work.edge_kind(e) != "phony")
                 for g in self.graphs]
        self.assertEqual(names[0], names[1])
        self.assertIn("tests/Some Test.cpp", names[0])
        self.assertEqual(sorted(self.before.units), sorted(self.after.units))

    def test_the_later_trees_times_serve_the_earlier_tree_and_a_guess_is_counted(self):
        log = {"base/CMakeFiles/base.dir/Base.cpp.o": 1000, "base/libbase.a": 100,
               "tests/CMakeFiles/new_tests.dir/Some Test.cpp.o": 7000, "new_tests": 500}
        table = build_work.time_table(self.graphs, [log])
        for graph in self.graphs:
            critical, wall, total, guessed, _, guessed_time = build_work.replay(
                graph, table, build_work.fallbacks(self.graphs, table), 8)
            self.assertEqual((guessed, guessed_time), (0, 0.0))
            self.assertAlmostEqual(total, 8.6)
            self.assertAlmostEqual(critical, 8.6)  # the test unit waits for the library (order-only)
            self.assertAlmostEqual(wall, 8.6)
        # Without the test unit's time it takes the median of the compiles, and says so.
        del log["tests/CMakeFiles/new_tests.dir/Some Test.cpp.o"]
        table = build_work.time_table(self.graphs, [log])
        _, _, total, guessed, _, guessed_time = build_work.replay(
            self.graphs[0], table, build_work.fallbacks(self.graphs, table), 8)
        self.assertEqual((guessed, guessed_time), (1, 1.0))
        self.assertGreater(guessed_time / total, build_work.GUESSED_LIMIT)


if __name__ == "__main__":
    unittest.main()
