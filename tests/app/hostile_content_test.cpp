// Content files written to break the game: each is refused by --check-scenes
// with the file and the place, and the game, rather than abort or hang, says
// in one line why it cannot start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_session.hpp"
#include "app/scene_checks.hpp"
#include "engine/content/assets.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

struct HostileCase {
    const char* what;
    const char* file;   // inside the content folder
    const char* text;   // replaces the fixture's file
    const char* fault;  // a part of the fault --check-scenes prints
};

class HostileContent : public ::testing::TestWithParam<HostileCase> {
  protected:
    void SetUp() override {
        testing_support::registerAll();
        root = testing_support::scratchFolder("hostile") / "content";
        fs::copy(testing_support::fixtureContent(), root, fs::copy_options::recursive);
        std::ofstream(root / GetParam().file) << GetParam().text;
    }
    void TearDown() override { eng::assets::setRoot("content"); }

    fs::path root;
};

TEST_P(HostileContent, IsRefusedByTheCheckWithFileAndPlace) {
    const HostileCase& c = GetParam();
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(root, out), 1) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find((root / c.file).string() + ": "), std::string::npos) << text;
    EXPECT_NE(text.find(c.fault), std::string::npos) << text;
}

// Files the game reads before its first scene.
class HostileStartFiles : public HostileContent {};

TEST_P(HostileStartFiles, StopTheStartWithOneLine) {
    const HostileCase& c = GetParam();
    app::GameSession session;
    app::SessionSetup setup;
    setup.headless = true;
    setup.contentDir = root;
    setup.dataDir = root.parent_path() / "data";
    std::string error;
    bool started = session.open(setup, error) && session.startScene(0, error);
    ASSERT_FALSE(started);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
    std::string name;
    for (char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

const HostileCase startFiles[] = {
    {"huge number in the scene list", "scenes/scenes.json",
     R"({"scenes": [{"name": "Probe", "file": "probe.json", "x": 1e400}]})",
     "number overflow parsing '1e400' at line 1"},
    {"huge number in the build settings", "build-settings.json", R"({"applicationId": -1e999})",
     "number overflow parsing '-1e999' at line 1"},
    {"empty scene list", "scenes/scenes.json", R"({"scenes": []})", "no scene at build index 0"},
};

const HostileCase sceneFiles[] = {
    {"huge number in a scene", "scenes/other.json",
     "{\"objects\": [{\"name\": \"A\",\n  \"position\": [1e400, 0]}]}",
     "number overflow parsing '1e400' at line 2"},
};

INSTANTIATE_TEST_SUITE_P(Start, HostileStartFiles, ::testing::ValuesIn(startFiles), caseName);
INSTANTIATE_TEST_SUITE_P(Start, HostileContent, ::testing::ValuesIn(startFiles), caseName);
INSTANTIATE_TEST_SUITE_P(Scene, HostileContent, ::testing::ValuesIn(sceneFiles), caseName);

}  // namespace
