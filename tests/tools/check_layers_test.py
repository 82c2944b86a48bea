"""tools/check-layers.py on small trees: what runs down passes, what runs up or sideways is named."""
import importlib.util
import pathlib
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
_SOURCE = importlib.util.spec_from_file_location("check_layers", HERE.parent.parent / "tools" / "check-layers.py")
check_layers = importlib.util.module_from_spec(_SOURCE)
_SOURCE.loader.exec_module(check_layers)


class CheckLayers(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                file = pathlib.Path(root) / path
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_text(text)
            return check_layers.faults(pathlib.Path(root))

    def test_includes_that_run_down_pass(self):
        self.assertEqual(self.faults({
            "engine/core/math.hpp": "#include <cmath>\n",
            "engine/scene/part.hpp": '#include "engine/core/math.hpp"\n#include "engine/scene/handle.hpp"\n',
            "engine/input/input.cpp": '#include "engine/physics/collider.hpp"\n',  # in the services' table
            "engine/runtime/world.hpp": '#include "engine/audio/audio_system.hpp"\n',
            "game/stage.cpp": '#include "engine/runtime/world.hpp"\n#include "game/other.hpp"\n',
            "app/app.cpp": '#include "game/stage.hpp"\n',
        }), [])

    def test_includes_that_run_up_or_sideways_are_named(self):
        cases = [
            ("engine/core/clock.cpp", "engine/scene/part.hpp", "core includes scene"),
            ("engine/scene/behaviour.cpp", "engine/content/scene_loader.hpp", "scene includes content"),
            ("engine/physics/physics.cpp", "engine/render/sprite.hpp", "physics includes render"),
            ("engine/input/input.cpp", "engine/audio/audio_source.hpp", "input includes audio"),
            ("engine/content/loader.cpp", "engine/runtime/world.hpp", "content includes runtime"),
            ("engine/render/draw.cpp", "game/stages/scene1.hpp", "render includes game"),
        ]
        for source, target, what in cases:
            with self.subTest(what):
                found = self.faults({source: f'#include <vector>\n#include "{target}"\n'})
                self.assertEqual(found, [f"{source}:2: {what} ({target})"])

    def test_members_defined_in_the_folder_of_their_class_pass(self):
        self.assertEqual(self.faults({
            "engine/scene/behaviour.hpp": "class Behaviour : public Part {\n  public:\n    void callLater();\n};\n",
            "engine/scene/behaviour.cpp": "void Behaviour::callLater() {}\nstd::string_view Behaviour::kindName() const {\n",
            "engine/input/input.hpp": "class Input {\n  struct Hit {};\n};\n",
            "engine/input/input.cpp": "Input::Hit Input::hitTest(Vec2 screen) const {\n    Behaviour::callLater();\n",
            "game/flow/preferences.hpp": "class Preferences {\n};\n",
            "game/flow/preferences.cpp": "std::unique_ptr<Preferences> Preferences::_instance;\n",
        }), [])

    def test_a_member_defined_in_another_layer_is_named(self):
        found = self.faults({
            "engine/scene/behaviour.hpp": "class Behaviour : public Part {\n};\n",
            "engine/runtime/services.cpp": '#include "engine/scene/behaviour.hpp"\n\n'
                                           "void Behaviour::callLater(std::string method, float delay) {\n",
            "engine/render/sprite.hpp": "struct Sprite {\n};\n",
            "engine/physics/hits.cpp": "int eng::Sprite::order = 0;\n",
        })
        self.assertEqual(found, [
            "engine/physics/hits.cpp:1: physics defines Sprite::order, a member of render's Sprite",
            "engine/runtime/services.cpp:3: runtime defines Behaviour::callLater, a member of scene's Behaviour",
        ])

    def test_a_folder_without_a_layer_is_a_fault(self):
        found = self.faults({"engine/physics2/world.cpp": '#include "engine/core/math.hpp"\n'})
        self.assertEqual(len(found), 1)
        self.assertIn("has no layer", found[0])

    def test_the_services_table_is_free_of_cycles(self):
        self.assertIsNone(check_layers.table_cycle())
        saved = dict(check_layers.SERVICE_USES)
        try:
            check_layers.SERVICE_USES["ui"] = {"audio"}  # audio uses input, which uses ui
            cycle = check_layers.table_cycle()
            self.assertEqual(cycle, ["input", "ui", "audio", "input"])
        finally:
            check_layers.SERVICE_USES.clear()
            check_layers.SERVICE_USES.update(saved)


if __name__ == "__main__":
    unittest.main()
