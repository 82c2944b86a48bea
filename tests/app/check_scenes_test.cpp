// --check-scenes on the real content, and the name requirements code registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scene_checks.hpp"
#include "engine/content/assets.hpp"
#include "engine/content/scene_check.hpp"
#include "engine/content/scene_loader.hpp"
#include "test_support.hpp"

namespace {

TEST(CheckScenes, TheGamesScenesAreSound) {
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(std::filesystem::path(LM_SOURCE_DIR) / "content", out), 0)
        << out.str();
    eng::assets::setRoot("content");
}

// A text wider than its box at its font is refused, with the place and the
// widths; one that fits, one whose lines each fit, and one with no box are not.
TEST(CheckScenes, ATextTooLongForItsBoxIsRefused) {
    testing_support::registerAll();
    std::filesystem::path root = testing_support::scratchFolder("check-texts");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/scenes.json")
        << R"({"scenes": [{"name": "Cards", "file": "cards.json"}]})";
    std::ofstream(root / "scenes/cards.json") << R"({"objects": [
        {"name": "TooLong", "parts": [{"kind": "TextLabel", "fontSize": 0.42, "maxWidth": 9,
          "text": "Bring bricks to both sites before the clock runs out!"}]},
        {"name": "Fits", "parts": [{"kind": "TextLabel", "fontSize": 0.42, "maxWidth": 9,
          "text": "Drive to the sand pile and back!"}]},
        {"name": "TwoLines", "parts": [{"kind": "TextLabel", "fontSize": 0.42, "maxWidth": 9,
          "text": "Bring bricks to both sites\nbefore the clock runs out!"}]},
        {"name": "NoBox", "parts": [{"kind": "TextLabel", "fontSize": 0.42,
          "text": "Bring bricks to both sites before the clock runs out!"}]}]})";
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(root, out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("cards.json: /objects/0/parts/0/text: text \"Bring bricks to both sites "
                        "before the clock runs out!\" on \"TooLong\" does not fit its box: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("at font size 0.42, its box 9.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("Fits"), std::string::npos) << text;
    EXPECT_EQ(text.find("TwoLines"), std::string::npos) << text;
    EXPECT_EQ(text.find("NoBox"), std::string::npos) << text;
    eng::assets::setRoot("content");
}

TEST(CheckScenes, EveryFaultIsPrintedAndTheExitIsOne) {
    testing_support::registerAll();
    std::filesystem::path root = testing_support::scratchFolder("check");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/scenes.json")
        << R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"},
                                                          {"name": "C", "file": "c.json"}]})";
    std::ofstream(root / "scenes/a.json")
        << R"({"objects": [{"name": "X", "parts": [{"kind": "Laser"}]}]})";
    std::ofstream(root / "scenes/b.json")
        << R"({"objects": [{"name": "Y", "behaviours": [{"kind": "Probe", "car": "Z"}]}]})";
    std::ofstream(root / "scenes/c.json")
        << R"({"objects": [{"name": "Z", "children": [{"name": "W", "parts": [
        {"kind": "Collider"}, {"kind": "Sprite", "sprite": "sprites/none.svg"},
        {"kind": "AudioSource", "clip": "sounds/none.ogg"}, {"kind": "ParticleEmitter", "sprite": "sprites/dot.svg"}]},
        {"name": "V", "parts": [{"kind": "Sprite", "sprite": "sprites/scribble.svg"}]}]}]})";
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites/dot.svg") << R"(<svg width="4" height="4"/>)";
    std::string zigzag;
    for (int i = 0; i < 1000; ++i) zigzag += " L0 0 L90 90";  // 2,000 points, stroked
    std::ofstream(root / "sprites/scribble.svg")
        << R"(<svg width="90" height="90"><path stroke="red" d="M0 0)" << zigzag << R"("/></svg>)";
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(root, out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("a.json: /objects/0/parts/0/kind: unknown part kind \"Laser\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("b.json: /objects/0/behaviours/0/car: no object at path \"Z\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("c.json: /objects/0/children/0/parts/1/sprite: no file"), std::string::npos)
        << text;
    EXPECT_NE(text.find("c.json: /objects/0/children/0/parts/2/clip: no file"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("dot.svg"), std::string::npos)
        << "an asset that is there is no fault: " << text;
    EXPECT_NE(text.find("c.json: /objects/0/children/1/parts/0/sprite: picture "
                        "\"sprites/scribble.svg\" is too costly to rasterise: cost 36.1 million, "
                        "at most 16.0 million"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("build-settings.json"), std::string::npos)
        << "the build settings are checked too: " << text;
    eng::assets::setRoot("content");
}

TEST(CheckScenes, ATimedLevelWithAFractionalTimeIsAFaultAtItsPlace) {
    std::filesystem::path root = testing_support::scratchFolder("level-time");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/scenes.json")
        << R"({"scenes": [{"name": "GamePlay", "file": "play.json"}]})";
    std::ofstream(root / "scenes/play.json")
        << R"({"objects": [{"name": "L"}, {"name": "GameController", "tag": "GameController",
        "behaviours": [{"kind": "LevelManager", "Levels": [
          {"LevelObject": "L", "isTimeBased": true, "LevelTime": 60},
          {"LevelObject": "L", "isTimeBased": false, "LevelTime": 2.5},
          {"LevelObject": "L", "isTimeBased": true, "LevelTime": 30.5}]}]}]})";
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(root, out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("play.json: /objects/1/behaviours/0/Levels/2/LevelTime: a timed "
                        "level needs a whole number"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Levels/0/"), std::string::npos) << text;
    EXPECT_EQ(text.find("Levels/1/"), std::string::npos)
        << "an untimed level's time is never counted: " << text;
    eng::assets::setRoot("content");
}

TEST(CheckScenes, RequiredNamesAndTagsMustExist) {
    testing_support::registerAll();
    eng::assets::setRoot(testing_support::fixtureContent());
    eng::SceneLoader loader;
    std::vector<eng::NameRequirement> requirements = {
        {"Probe",
         "",
         {"Truck", "Sleeper", "Tool"},
         {"GameController"}},                  // Sleeper is inactive: it still counts
        {"", "Probe", {"Wheel"}, {"Player"}},  // scenes carrying a Probe
        {"", "Follow", {"Nowhere"}, {}},       // only the Probe scene carries a Follow
        {"Missing", "", {"A"}, {}},
    };
    std::vector<eng::ContentFault> faults = eng::checkScenes(loader, requirements);
    std::vector<std::string> texts;
    for (auto& f : faults) texts.push_back(f.message);
    EXPECT_EQ(texts, (std::vector<std::string>{"no object named \"Tool\"",
                                               "no object tagged \"Player\" (looked up by Probe)",
                                               "no object named \"Nowhere\" (looked up by Follow)",
                                               "no scene named \"Missing\", which code needs"}));
    eng::assets::setRoot("content");
}

}  // namespace
