"""The generator's modules import each other one way: a module never reaches itself again through
the modules it imports, also not through an import inside a function, which only hides a circle."""
import ast
import os
import sys
import tempfile
import textwrap
import unittest

PACKAGE = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
# The layer check of the C++ folders finds circles the same way.
sys.path.insert(0, os.path.join(PACKAGE, "..", "checks"))
from layers import find_cycle as find_circle  # noqa: E402


def imports_of(path):
    """The package's own modules that a module imports, wherever in it the import stands."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    found = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.ImportFrom) and node.level == 1:
            if node.module:
                found.add(node.module.split(".")[0])
            else:
                found.update(alias.name for alias in node.names)
    return found


def package_graph(package=PACKAGE):
    modules = {name[:-3] for name in os.listdir(package) if name.endswith(".py")}
    return {m: imports_of(os.path.join(package, m + ".py")) & modules for m in sorted(modules)}


class ImportsTest(unittest.TestCase):
    def test_a_circle_through_an_import_inside_a_function_is_found(self):
        # Real modules in a scratch package: the import that closes each circle stands in a
        # function body (or a method's), where a reader of the top-level statements misses it.
        cases = [
            ("in a function", {
                "first": "from . import second\n",
                "second": """
                    def late():
                        from . import first
                        return first
                    """,
            }, ["first", "second", "first"]),
            ("in a method, by name", {
                "route": "from .rules import LIMIT\n",
                "rules": "LIMIT = 3\n\nfrom .scene import Scene\n",
                "scene": """
                    class Scene:
                        def walk(self):
                            from .route import plan
                            return plan(self)
                    """,
            }, ["route", "rules", "scene", "route"]),
        ]
        for what, modules, circle in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as package:
                for name, text in {"__init__": "", **modules}.items():
                    with open(os.path.join(package, name + ".py"), "w", encoding="utf-8") as f:
                        f.write(textwrap.dedent(text))
                self.assertEqual(find_circle(package_graph(package)), circle)

    def test_the_finder_finds_a_circle_of_any_length_and_no_other(self):
        cases = [
            ("two modules", {"a": {"b"}, "b": {"a"}}, ["a", "b", "a"]),
            ("three modules", {"validate": {"scene_checks"}, "scene_checks": {"route"}, "route": {"validate"}},
             ["route", "validate", "scene_checks", "route"]),
            ("one way", {"a": {"b", "c"}, "b": {"c"}, "c": set()}, None),
        ]
        for what, edges, circle in cases:
            with self.subTest(what):
                self.assertEqual(find_circle(edges), circle)

    def test_the_package_imports_one_way(self):
        circle = find_circle(package_graph())
        self.assertIsNone(circle, "modules import each other in a circle: " + " -> ".join(circle or []))


if __name__ == "__main__":
    unittest.main()
