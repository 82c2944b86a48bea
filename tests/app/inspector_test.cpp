// The inspector, opened headless over a scene of a temporary content folder:
// a tap selects what input would hit, changes show in the picture, the copy
// is an entry the loader reads back, and live reload follows the scene file.
#include "engine/inspect/inspector.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_loop.hpp"
#include "app/game_session.hpp"
#include "engine/content/scene_writer.hpp"
#include "engine/render/sprite.hpp"
#include "game/effects/leaves_with.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// The camera shows 10 units of height: 72 pixels a unit, (0, 0) at (640, 360).
constexpr const char* sceneText = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "parts": [{"kind": "Camera", "orthographicSize": 5}]},
  {"name": "Box", "parts": [
    {"kind": "Sprite", "sprite": "sprites/box.svg", "size": [2, 2]},
    {"kind": "Collider2D", "size": [2, 2]},
    {"kind": "Button", "onClick": [{"action": "show", "target": "Secret"}]}]},
  {"name": "Secret", "active": false}
]})";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

class InspectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::scratchFolder("inspector");
        fs::create_directories(root_ / "content/scenes");
        fs::copy(testing_support::fixtureContent() / "sprites", root_ / "content/sprites");
        fs::copy(testing_support::fixtureContent() / "build-settings.json", root_ / "content");
        std::ofstream(root_ / "content/scenes/scenes.json")
            << R"({"scenes": [{"name": "Case", "file": "case.json"}]})";
        writeScene(sceneText);
    }

    void writeScene(const std::string& text) {
        std::ofstream(root_ / "content/scenes/case.json.new") << text;
        // Saved as an editor does: written aside, then moved over the old file.
        fs::rename(root_ / "content/scenes/case.json.new", root_ / "content/scenes/case.json");
    }

    void open(bool watch = false) {
        app::SessionSetup setup;
        setup.headless = true;
        setup.contentDir = root_ / "content";
        setup.dataDir = root_ / "data";
        setup.tools = {true, watch};
        std::string error;
        ASSERT_TRUE(session_.open(setup, error)) << error;
        ASSERT_TRUE(session_.startScene(0, error)) << error;
        frames(1);
        ASSERT_NE(inspector(), nullptr);
    }

    eng::Inspector* inspector() { return session_.tools()->inspector(); }
    eng::World& world() { return session_.world(); }
    eng::SceneObject* find(const std::string& name) {
        for (const auto& root : world().roots())
            if (root->name == name) return root.get();
        return nullptr;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) session_.frame(app::fixedFrameSeconds);
    }
    void tap(eng::Vec2 at) {
        world().input.setPointer(at, true);
        frames(1);
        world().input.setPointer(at, false);
        frames(1);
    }
    // The colour of the picture drawn now at a pixel (the inspector's window included).
    SDL_Color pixel(int x, int y) {
        session_.draw();
        fs::path file = root_ / "shot.png";
        EXPECT_TRUE(session_.renderer()->screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        SDL_Color c = static_cast<const SDL_Color*>(picture->pixels)[y * (picture->pitch / 4) + x];
        SDL_FreeSurface(picture);
        return c;
    }
    // The box's blue (#3a7bd5), not the sky behind it.
    static bool isBox(SDL_Color c) { return c.b > 190 && c.r < 90 && c.g < 150; }

    fs::path root_;
    app::GameSession session_;
};

TEST_F(InspectorTest, ATapSelectsWhatInputWouldHitAndKeepsItFromTheGame) {
    open();
    tap({640, 360});
    ASSERT_EQ(inspector()->selected(), find("Box"));
    EXPECT_FALSE(find("Secret")->activeSelf()) << "the game saw the tap: the button was clicked";
    // A tap on nothing clears the selection.
    tap({100, 100});
    EXPECT_EQ(inspector()->selected(), nullptr);
    // With the inspector closed, the same tap is the game's.
    session_.tools()->setOpen(false);
    tap({640, 360});
    EXPECT_TRUE(find("Secret")->activeSelf());
}

TEST_F(InspectorTest, ChangesOfPositionAndFlagsShowInThePicture) {
    open();
    tap({640, 360});
    eng::SceneObject* box = inspector()->selected();
    ASSERT_EQ(box, find("Box"));
    EXPECT_TRUE(isBox(pixel(640, 360)));

    inspector()->setPosition(*box, {-6, 0, 0});  // 432 pixels to the left
    frames(1);
    EXPECT_FALSE(isBox(pixel(640, 360)));
    EXPECT_TRUE(isBox(pixel(640 - 432, 360)));

    auto* sprite = box->get<eng::Sprite>();
    EXPECT_EQ(inspector()->setField(*sprite, "enabled", true), "Sprite has no field \"enabled\"");
    EXPECT_EQ(inspector()->setField(*sprite, "flipX", true), "");
    EXPECT_TRUE(sprite->flipX);
    inspector()->setActive(*box, false);
    frames(1);
    EXPECT_FALSE(isBox(pixel(640 - 432, 360)));
}

TEST_F(InspectorTest, AValueTheLoaderWouldRefuseChangesNothing) {
    open();
    auto* sprite = find("Box")->get<eng::Sprite>();
    struct Case {
        const char* field;
        eng::Json value;
        const char* fault;
    };
    for (const Case& c : {Case{"sortingOrder", "front", "expected an integer"},
                          Case{"size", eng::Json::array({1}), "expected [x, y]"},
                          Case{"sprite", "../../secret.svg", "must not contain \"..\""}}) {
        eng::Json before = eng::writeObjectEntry(*find("Box"));
        std::string fault = inspector()->setField(*sprite, c.field, c.value);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.field << ": " << fault;
        EXPECT_EQ(eng::writeObjectEntry(*find("Box")), before) << c.field;
    }
    EXPECT_EQ(inspector()->setField(*sprite, "sortingOrder", 7), "");
    EXPECT_EQ(sprite->sortingOrder, 7);
}

TEST_F(InspectorTest, TheCopyIsAnEntryTheLoaderReadsBackWithTheChangedValues) {
    open();
    eng::SceneObject* box = find("Box");
    inspector()->select(box);
    inspector()->setPosition(*box, {1.5f, -0.25f, 0});
    ASSERT_EQ(inspector()->setField(*box->get<eng::Sprite>(), "color",
                                    eng::Json::array({1, 0.5, 0.1, 1})),
              "");
    // A behaviour, its reference changed by an object path as a scene file names it.
    auto& follower = box->add<game::LeavesWith>();
    ASSERT_EQ(inspector()->setField(follower, "leader", "Main Camera"), "");
    EXPECT_EQ(follower.leader.get(), find("Main Camera"));
    eng::Json entry = eng::Json::parse(inspector()->copySelected());
    EXPECT_EQ(entry["position"], eng::Json::array({1.5, -0.25, 0}));
    EXPECT_EQ(entry["behaviours"],
              eng::Json::parse(R"([{"kind": "LeavesWith", "leader": "Main Camera"}])"));

    // Pasted into a scene of its own beside the objects it names, it loads as it was.
    eng::Json scene = {
        {"objects", eng::Json::array({entry, {{"name", "Secret"}}, {{"name", "Main Camera"}}})}};
    std::ofstream(root_ / "content/scenes/pasted.json") << scene.dump();
    eng::SceneTree aside;
    aside.beginBuild();
    eng::SceneLoader loader;
    std::vector<eng::ContentFault> faults = loader.build(aside, "scenes/pasted.json");
    ASSERT_TRUE(faults.empty()) << eng::faultsText(faults);
    EXPECT_EQ(eng::writeObjectEntry(*aside.roots().front()), entry);
    aside.endBuild(false);
}

TEST_F(InspectorTest, AChangedSceneFileStartsTheSceneAgainAndABrokenOneLeavesItRunning) {
    open(true);
    find("Box")->localPosition = {3, 0, 0};  // as played: the reload starts from the file
    std::string changed = replaced(sceneText, R"("active": false)", R"("active": true)");
    writeScene(changed);
    frames(2);
    ASSERT_NE(find("Secret"), nullptr);
    EXPECT_TRUE(find("Secret")->activeSelf());
    EXPECT_EQ(find("Box")->localPosition, eng::Vec3(0, 0, 0));
    EXPECT_EQ(inspector()->reloadFault, "");

    std::uint64_t builds = world().scenesBuilt();
    std::string broken = replaced(changed, R"("size": [2, 2]})", R"("size": [2]})");
    writeScene(broken);
    frames(2);
    EXPECT_EQ(world().scenesBuilt(), builds) << "the broken file replaced the running scene";
    EXPECT_TRUE(find("Secret")->activeSelf());
    const std::string& fault = inspector()->reloadFault;
    EXPECT_NE(fault.find("case.json: /objects/1/parts/0/size: expected [x, y]"), std::string::npos)
        << fault;
    EXPECT_NE(fault.find("(line 4, column 61)"), std::string::npos) << fault;

    writeScene("{\"objects\": [\n  {\"name\": }\n]}");
    frames(2);
    EXPECT_EQ(world().scenesBuilt(), builds);
    EXPECT_NE(inspector()->reloadFault.find("line 2, column"), std::string::npos)
        << inspector()->reloadFault;
}

}  // namespace
