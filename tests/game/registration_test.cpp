// The names scenes and bindings use: every behaviour type, field and method by
// name, letter for letter (misspellings included), as the registry knows them.
#include <gtest/gtest.h>

#include "engine/scene/registry.hpp"
#include "game/register_game.hpp"

namespace game_test {
namespace {

// Each row holds one behaviour type and the member names that must be found for it. The test fills
// the registry, then looks up every row by string, so the compiler cannot catch a name that has
// drifted; only a failed lookup does. Names registered beyond those listed go unnoticed.
struct Names {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
};

// Spelling and case differ between types and must stay as they are: Drag has GamrmalaAnim but
// CimentClearScript has GarmalaAnim, and Scene2 has kandiTool but EnableToolAnimation has
// kanditool. An empty list asks nothing about that kind of member.
const Names expected[] = {
    {"TaptoPlayScript", {}, {"LoadMenuScene"}},
    {"MainMenu",
     {"ExitDialog"},
     {"PlayBtn", "Exit", "OnRateusBtnClick", "privacybtn", "MoreFunBtn", "RemoveAdsUp",
      "RestorePurchases", "OnShowLeaderBoard"}},
    {"OpenPopUp", {}, {"OnColickPrivacy"}},
    {"LoadingBar", {}, {"ShowInterstitial", "EndAnim"}},
    {"Drag", {"startPos", "GamrmalaAnim"}, {}},
    {"Scene1",
     {"puliWithFrame", "cimnetlayer", "partical", "car", "Ismove", "tyres", "garmala",
      "clearciment"},
     {"OnCimentaankBtn", "EnableGarmalaTool", "NextbtnScene"}},
    {"PuliTriggerScript", {"puli", "car", "scene1", "dropaudio"}, {"DisableMovement"}},
    {"CimentClearScript", {"cimentlayer", "nextBtn", "GarmalaAnim"}, {}},
    {"Scene2",
     {"particalwater", "motorWaterBtn", "sandcollider", "rotatemachine", "rotateBtnMachine",
      "sandPartical", "sandinTub", "sandTub", "kandiTool"},
     {"OnMotorWaterOnBtn", "RotatemachineBtn", "NextbtnScene", "EnableSand", "EnableSandPartical",
      "DiableSandPartical", "MoveTub", "EnableKandiTool"}},
    {"SandTriggerScript", {"machineRotateBtn"}, {"DisableSand"}},
    {"EnableToolAnimation",
     {"cementLayer", "brick1", "brick2", "brick3", "brcikSetUpColider", "kanditool"},
     {}},
    {"SetUpbrickScript",
     {"kandiTool", "SecondsPlace", "thirdPlace", "cementLayer", "nextbtn", "dropSound"},
     {}},
    {"Scene3",
     {"allBtns", "chokat", "door", "window", "wood", "car", "cimentlayer", "chokatpartical",
      "doorpartical", "windowpartical", "woodpartical1", "woodpartical2", "woodpartical3",
      "cimentPart", "levelno", "nextbtn", "dumAudio"},
     {"OnChokatBtnClick", "OnWindowBtnClick", "OnDoorBtnClick", "OnWoodBtnClick1",
      "OnWoodBtnClick2", "OnWoodBtnClick3", "OnCarBtnClick", "NextbtnScene"}},
    {"Scene4",
     {"okBtn", "okBtnpaint", "okBtnSticker", "roofBtnMain",   "clockbtnMain",
      "paint", "paintsbtns", "stickerbtn",   "stickersbtns",  "tagbtn",
      "roofs", "roofsBtns",  "roofPartical", "paints",        "stickers",
      "clock", "count",      "tag",          "LevelWinPanal", "stickerokbtn"},
     {"OnRoofBtnClick",   "OnRoof1BtnClick",  "OnRoof2BtnClick",  "OnRoof3BtnClick",
      "okbtnForRoof",     "OnClockbtnClick",  "OnPaintbtnClick",  "Onpaint1Click",
      "Onpaint2Click",    "Onpaint3Click",    "PaintOkbtn",       "OnStickerbtnClick",
      "OnStickerr1Click", "OnStickerr2Click", "OnStickerr3Click", "OnStickerOkbtn",
      "OnTagBtnClick",    "onRateBtnClick",   "Onhomeclick",      "OnRetryClick"}},
};

// A missing type ends the test at once, because the lines after it use the pointer. A missing
// field or method only records a failure, so one run reports all the missing members of the types
// it reaches.
TEST(RegistrationTest, EveryBehaviourIsKnownByItsFieldsAndMethods) {
    game::registerGame();
    for (const Names& n : expected) {
        SCOPED_TRACE(n.type);
        const eng::TypeInfo* type = eng::registry().find(n.type);
        ASSERT_NE(type, nullptr);
        // Being listed is not enough: the entry must also be able to make an instance.
        EXPECT_NE(type->create(), nullptr);
        for (const char* f : n.fields) EXPECT_NE(type->field(f), nullptr) << f;
        for (const char* m : n.methods) EXPECT_NE(type->method(m), nullptr) << m;
    }
    // A lookup by name says nothing about the parameter, so this pins that Scene1's method takes
    // an int. Scene2 and Scene3 have a method of the same name whose argument kind is not checked
    // here.
    EXPECT_EQ(eng::registry().find("Scene1")->method("NextbtnScene")->arg, eng::ArgKind::Int);
}

}  // namespace
}  // namespace game_test
