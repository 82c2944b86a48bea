// --check-scenes on the real content, and the name requirements code registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scene_checks.hpp"
#include "engine/content/scene_check.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/core/assets.hpp"
#include "test_support.hpp"

namespace {

// checkContent returns 0 when it finds no fault; its printed report is shown if the test fails, so
// a broken scene can be found from the test's output.
TEST(CheckScenes, TheGamesScenesAreSound) {
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(std::filesystem::path(LM_SOURCE_DIR) / "content", out), 0)
        << out.str();
    // The asset root is shared by the whole test process, so it goes back to "content" before
    // another test reads from it.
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
    EXPECT_NE(text.find("a.json: /objects/0/parts/0/kind: unknown part kind \"Laser\" "
                        "(line 1, column 47)"),
              std::string::npos)
        << "a fault of the build, placed in the text: " << text;
    EXPECT_NE(text.find("b.json: /objects/0/behaviours/0/car: no object at path \"Z\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("c.json: /objects/0/children/0/parts/1/sprite: no file"), std::string::npos)
        << text;
    EXPECT_NE(text.find("c.json: /objects/0/children/0/parts/2/clip: no file"), std::string::npos)
        << text;
    EXPECT_NE(text.find("sounds/none.ogg\" (line 3, column 41)"), std::string::npos)
        << "a fault of the check after the build, placed too: " << text;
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

// Contract breaches that load well and fault only in play: each is refused at its place.
struct ContractCase {
    const char* what;
    const char* behaviour;
    const char* fields;  // the behaviour's fields, as members of its entry
    const char* fault;   // the end of the place below the behaviour, and the message
};

class ContractBreach : public ::testing::TestWithParam<ContractCase> {};

TEST_P(ContractBreach, IsRefusedByTheCheckAtItsPlace) {
    const ContractCase& c = GetParam();
    testing_support::registerAll();
    std::filesystem::path root = testing_support::scratchFolder("contract");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/scenes.json")
        << R"({"scenes": [{"name": "S", "file": "s.json"}]})";
    // Two plain objects and three level buttons for the fields to name.
    std::ofstream(root / "scenes/s.json") << R"({"objects": [{"name": "A"}, {"name": "B"},
        {"name": "Picker", "behaviours": [{"kind": "LevelSelect"}]},
        {"name": "One", "parts": [{"kind": "Button", "onClick": [
          {"target": "Picker", "behaviour": "LevelSelect", "method": "PlayLevel", "arg": 1}]}]},
        {"name": "Zero", "parts": [{"kind": "Button", "onClick": [
          {"target": "Picker", "behaviour": "LevelSelect", "method": "PlayLevel", "arg": 0}]}]},
        {"name": "Seven", "parts": [{"kind": "Button", "onClick": [
          {"target": "Picker", "behaviour": "LevelSelect", "method": "PlayLevel", "arg": 7}]}]},
        {"name": "Host", "behaviours": [{"kind": ")"
                                          << c.behaviour << R"(", )" << c.fields << "}]}]}";
    std::ostringstream out;
    EXPECT_EQ(app::checkContent(root, out), 1);
    const std::string text = out.str(), file = (root / "scenes/s.json").string() + ": ";
    const std::size_t at = text.find(c.fault);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t line = text.rfind('\n', at) + 1;
    EXPECT_EQ(text.compare(line, file.size(), file), 0) << "the file begins the line: " << text;
    eng::assets::setRoot("content");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContractBreach,
    ::testing::Values(
        ContractCase{"NegativeVehiclePrice", "BusSelection",
                     R"("buses": ["A", "B"], "specs": ["A", "B"], "prices": [0, -5])",
                     "/prices/1: a price is -5; no price can be below 0 (it would give coins)"},
        ContractCase{"PricesShorterThanTheVehicles", "BusSelection",
                     R"("buses": ["A", "B"], "specs": ["A", "B"], "prices": [0])",
                     "/prices: holds 1 entries for 2 vehicles"},
        ContractCase{"SpecsShorterThanTheVehicles", "BusSelection",
                     R"("buses": ["A", "B"], "specs": ["A"], "prices": [0, 10])",
                     "/specs: holds 1 entries for 2 vehicles"},
        ContractCase{"NoVehicles", "BusSelection", R"("buses": [], "specs": [], "prices": [])",
                     "/buses: the screen needs at least one vehicle"},
        ContractCase{"NegativeItemPrice", "StoreManager",
                     R"("VirtualItems": [{"ItemID": 1, "Price": 5}, {"ItemID": 2, "Price": -1}])",
                     "/VirtualItems/1/Price: a price is -1"},
        ContractCase{"ItemNumberGivenTwice", "StoreManager",
                     R"("VirtualItems": [{"ItemID": 1, "Price": 5}, {"ItemID": 1, "Price": 6}])",
                     "/VirtualItems/1/ItemID: item number 1 is given twice"},
        ContractCase{
            "MoneyItemNumberGivenTwice", "StoreManager",
            R"("CurrencyItems": [{"ItemID": 4, "Price": "1 €"}, {"ItemID": 4, "Price": "2 €"}])",
            "/CurrencyItems/1/ItemID: item number 4 is given twice"},
        ContractCase{"ItemNumberWithoutAnEntry", "StoreManager",
                     R"("VirtualItems": [{"ItemID": 0, "Price": 5}])",
                     "/VirtualItems/0/ItemID: item number 0 has no entry; numbers run from 1 to 1"},
        ContractCase{"LevelButtonNumberedZero", "LevelSelect", R"("LevelButtons": ["One", "Zero"])",
                     "/LevelButtons/1: button \"Zero\" starts level 0; the button at index 1 must "
                     "start level 2"},
        ContractCase{"LevelButtonNumberedSeven", "LevelSelect",
                     R"("LevelButtons": ["One", "Seven"])",
                     "/LevelButtons/1: button \"Seven\" starts level 7"},
        ContractCase{"StartLevelZero", "LevelManager",
                     R"("StartLevel": 0, "Levels": [{"LevelObject": "A"}, {"LevelObject": "B"}])",
                     "/StartLevel: is 0; the scene's levels are 1 to 2"},
        ContractCase{"StartLevelPastTheLast", "LevelManager",
                     R"("StartLevel": 3, "Levels": [{"LevelObject": "A"}, {"LevelObject": "B"}])",
                     "/StartLevel: is 3; the scene's levels are 1 to 2"},
        ContractCase{"NoLevels", "LevelManager", R"("StartLevel": 1, "Levels": [])",
                     "/Levels: the scene needs at least one level"},
        ContractCase{"NegativeReward", "CoinReward", R"("coins": -20)",
                     "/coins: is -20; a reward cannot be below 0"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CheckScenes, RequiredNamesAndTagsMustExist) {
    testing_support::registerAll();
    eng::assets::setRoot(testing_support::fixtureContent());
    eng::SceneLoader loader;
    // The members are a scene, a behaviour, names and tags. With a scene given, the names must be
    // in that scene; with the scene empty, in the scenes that carry the behaviour.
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
    // The whole list is compared, so an extra fault fails the test as well as a missing one, and
    // the order follows the requirements. The missing scene gives one fault, with none for the
    // name "A" wanted in it.
    EXPECT_EQ(texts, (std::vector<std::string>{"no object named \"Tool\"",
                                               "no object tagged \"Player\" (looked up by Probe)",
                                               "no object named \"Nowhere\" (looked up by Follow)",
                                               "no scene named \"Missing\", which code needs"}));
    eng::assets::setRoot("content");
}

}  // namespace
