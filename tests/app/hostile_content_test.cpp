// Content files written to break the game: each is refused by --check-scenes
// with the file and the place, and the game, rather than abort or hang, says
// in one line why it cannot start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_session.hpp"
#include "app/scene_checks.hpp"
#include "engine/core/assets.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

struct HostileCase {
    const char* what;
    const char* file;   // inside the content folder
    const char* text;   // replaces the fixture's file
    const char* fault;  // a part of the fault --check-scenes prints
};

// Works on a copy of the fixture content with one file replaced, so the fixture itself stays as it
// is for other tests.
class HostileContent : public ::testing::TestWithParam<HostileCase> {
  protected:
    void SetUp() override {
        testing_support::registerAll();
        root = testing_support::scratchFolder("hostile") / "content";
        fs::copy(testing_support::fixtureContent(), root, fs::copy_options::recursive);
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before a test reads it.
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
    // Either step may refuse: a false from open skips startScene, and error is then the one open
    // was given.
    bool started = session.open(setup, error) && session.startScene(0, error);
    ASSERT_FALSE(started);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
}

// A test name may hold letters, digits and underscores only: "clip of 1e-9 s" becomes
// "clip_of_1e_9_s". Two cases of one suite must not end up with the same name.
std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
    std::string name;
    for (char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// A scene of one object with one part of the kind, with the members given.
const char* partWith(const char* kind, const char* members) {
    // Filled while the sceneFiles table is set up and kept to the end of the process. When the
    // vector grows its strings move, but texts this long lie outside the string object, so the
    // pointers already given out stay good.
    static std::vector<std::string> kept;  // the table holds plain pointers
    return kept
        .emplace_back(std::string(R"({"objects": [{"name": "A", "parts": [{"kind": ")") + kind +
                      "\", " + members + "}]}]}")
        .c_str();
}
const char* emitterWith(const char* members) { return partWith("ParticleEmitter", members); }
const char* clipWith(const char* members) {
    static std::vector<std::string> kept;
    return partWith(
        "Animation",
        kept.emplace_back(std::string(R"("clips": [{"name": "c", )") + members + "}]").c_str());
}

// The fixture's build settings with the preference folder's names given.
const char* buildSettingsNaming(const std::string& organisation, const std::string& application) {
    static std::vector<std::string> kept;
    return kept
        .emplace_back(R"({"applicationId": "org.example.fixture",
        "storePage": "market://details?id=org.example.fixture", "webPage": "https://example.org/",
        "privacyPage": "https://example.org/privacy", "organisation": ")" +
                      organisation + R"(", "applicationName": ")" + application + "\"}")
        .c_str();
}

const HostileCase startFiles[] = {
    {"huge number in the scene list", "scenes/scenes.json",
     R"({"scenes": [{"name": "Probe", "file": "probe.json", "x": 1e400}]})",
     "number overflow parsing '1e400' at line 1"},
    {"huge number in the build settings", "build-settings.json", R"({"applicationId": -1e999})",
     "number overflow parsing '-1e999' at line 1"},
    {"empty scene list", "scenes/scenes.json", R"({"scenes": []})", "no scene at build index 0"},
    // The names of the preference folder, which would put the settings store outside it.
    {"organisation climbing out", "build-settings.json", buildSettingsNaming("..", "fixture"),
     "/organisation: \"..\" holds \"..\" or is \".\": it names a folder of the settings store"},
    {"application climbing out", "build-settings.json",
     buildSettingsNaming("LittleMasonTests", "../../../tmp/x"),
     "/applicationName: \"../../../tmp/x\" holds a folder separator"},
    {"application with a backslash", "build-settings.json",
     buildSettingsNaming("LittleMasonTests", "a\\\\b"),
     "/applicationName: \"a\\\\b\" holds a folder separator"},
    {"application of the current folder", "build-settings.json",
     buildSettingsNaming("LittleMasonTests", "."),
     "/applicationName: \".\" holds \"..\" or is \".\""},
    {"organisation too long for a folder", "build-settings.json",
     buildSettingsNaming(std::string(300, 'o'), "fixture"),
     "\" is 300 bytes long; at most 100: it names a folder"},
    {"organisation with a line break", "build-settings.json",
     buildSettingsNaming("Little\\nMason", "fixture"),
     "/organisation: \"Little\\nMason\" holds a control character"},
};

const HostileCase sceneFiles[] = {
    {"huge number in a scene", "scenes/other.json",
     "{\"objects\": [{\"name\": \"A\",\n  \"position\": [1e400, 0]}]}",
     "number overflow parsing '1e400' at line 2"},
    {"number beyond a float", "scenes/other.json",
     R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
     "/objects/0/position: expected a number from"},
    {"emitter cycle of 1e-10 s", "scenes/other.json", emitterWith(R"("duration": 1e-10)"),
     "/objects/0/parts/0/duration: must be from 0.01 to 3600 seconds"},
    {"emitter rate", "scenes/other.json", emitterWith(R"("rate": 1e9)"),
     "/objects/0/parts/0/rate: must be from 0 to 1000 per second"},
    {"emitter burst", "scenes/other.json", emitterWith(R"("burst": 2000000000)"),
     "/objects/0/parts/0/burst: must be from 0 to 1000 particles"},
    {"clip of 1e-9 s", "scenes/other.json", clipWith(R"("length": 1e-9, "loop": true)"),
     "/objects/0/parts/0/clips/0/length: must be from 0.01 to 3600 seconds"},
    {"clip ending at its last key of 1e-12 s", "scenes/other.json",
     clipWith(R"("loop": true, "events": [{"time": 1e-12, "method": "Ping"}])"),
     "/objects/0/parts/0/clips/0/length: must be from 0.01 to 3600 seconds"},
};

INSTANTIATE_TEST_SUITE_P(Start, HostileStartFiles, ::testing::ValuesIn(startFiles), caseName);
// The start files go through the check as well. HostileStartFiles does not run the tests of the
// suite it derives from, so the table is instantiated for both.
INSTANTIATE_TEST_SUITE_P(Start, HostileContent, ::testing::ValuesIn(startFiles), caseName);
INSTANTIATE_TEST_SUITE_P(Scene, HostileContent, ::testing::ValuesIn(sceneFiles), caseName);

}  // namespace
