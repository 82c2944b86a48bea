// bgScrollling's texture offset, its particles and its log line; ScrollScript's drift.
#include <charconv>

#include "engine/render/material.hpp"
#include "game/effects/bg_scrollling.hpp"
#include "game/effects/scroll_script.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;
using eng::Material;

class ScrollingEffectsBackground : public GameTest {
  protected:
    // A sky with a material named "Sky", its scrolling, and the two particle effects.
    bgScrollling& sky(float speed, eng::Vec2 offset = {0, 0}, bool withParticles = true) {
        bgScrollling* scroll = nullptr;
        openScene(1, [&] {
            // The start hook looks these two up by object name, so the names must match exactly;
            // without them it logs a fault.
            if (withParticles) {
                emitter(object("collision"));
                emitter(object("partical1"));
            }
            eng::SceneObject& o = spriteObject("Clouds");
            Material& m = o.add<Material>();
            m.name = "Sky";
            m.setTextureOffset(Material::mainTexture, offset);
            scroll = &o.add<bgScrollling>();
            scroll->speed = speed;
        });
        // No scrolling frame has run yet, so callers must run at least one before they look at the
        // offset or the particles.
        return *scroll;
    }
    static eng::Vec2 offsetOf(const eng::SceneObject& o) {
        return o.get<Material>()->textureOffset(Material::mainTexture);
    }
    // Runs frames until game time reaches t seconds.
    void until(double t) {
        while (world.clock.time() + 1e-6 < t) frames(1);
    }
};

struct OffsetCase {
    float speed;
    double time;  // game seconds since the start
    float x;
};

class ScrollingEffectsOffset : public ScrollingEffectsBackground,
                               public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ScrollingEffectsOffset, IsTheFractionOfGameTimeTimesSpeed) {
    const OffsetCase& c = GetParam();
    bgScrollling& scroll = sky(c.speed, {0.3f, 0.2f});
    until(c.time);
    eng::Vec2 offset = offsetOf(scroll.object());
    EXPECT_NEAR(offset.x, c.x, 1e-4);
    EXPECT_EQ(offset.y, 0) << "y is 0 while it scrolls, whatever it was";
}

INSTANTIATE_TEST_SUITE_P(Figures, ScrollingEffectsOffset,
                         ::testing::Values(OffsetCase{0.25f, 4, 0}, OffsetCase{0.25f, 6, 0.5f},
                                           OffsetCase{0.25f, 7, 0.75f},
                                           OffsetCase{-0.25f, 1, 0.75f},
                                           OffsetCase{-0.25f, 5, 0.75f}));

TEST_F(ScrollingEffectsBackground, WritesItsOffsetToTheDebugLogEveryFrame) {
    std::vector<std::pair<eng::log::Level, std::string>> lines;
    int sink =
        eng::log::addSink([&](eng::log::Level l, std::string_view s) { lines.emplace_back(l, s); });
    bgScrollling& scroll = sky(0.25f);
    frames(90);
    eng::log::removeSink(sink);

    std::vector<std::string> scrolls;
    for (auto& [level, line] : lines)
        if (line.rfind("X1 :", 0) == 0) {
            EXPECT_EQ(level, eng::log::Level::Debug);
            scrolls.push_back(line);
        }
    ASSERT_EQ(scrolls.size(), 90u);
    const std::string& last = scrolls.back();
    float logged = -1;
    auto read = std::from_chars(last.data() + 4, last.data() + last.size(), logged);
    EXPECT_EQ(read.ptr, last.data() + last.size()) << last;
    EXPECT_EQ(logged, offsetOf(scroll.object()).x)
        << "the number reads back as the offset: " << last;
}

TEST_F(ScrollingEffectsBackground, LogLineIsThePlainNumber) {
    sky(0);
    frames(3);
    EXPECT_EQ(logCount("X1 :0"), 3);
}

TEST_F(ScrollingEffectsBackground, StartBringsBothParticleEffectsToTheFrontAndPlaysThem) {
    sky(0.1f);
    frames(1);
    for (const char* name : {"collision", "partical1"}) {
        SCOPED_TRACE(name);
        auto* e = world.findAny(name)->get<eng::ParticleEmitter>();
        EXPECT_EQ(e->sortingOrder, 50);
        EXPECT_TRUE(e->isPlaying());
    }
}

// Without "collision" the start hook stops there; the offset was saved and scrolling goes on.
TEST_F(ScrollingEffectsBackground, MissingParticleEffectStopsTheStartHookButNotTheScrolling) {
    bgScrollling* scroll = nullptr;
    openScene(1, [&] {
        emitter(object("partical1"));
        eng::SceneObject& o = spriteObject("Clouds");
        o.add<Material>().setTextureOffset(Material::mainTexture, {0.3f, 0.2f});
        scroll = &o.add<bgScrollling>();
        scroll->speed = 0.5f;
    });
    seconds(0.5f);
    EXPECT_EQ(
        logCount(
            "fault in bgScrollling.onStart on \"Clouds\": no active object named \"collision\""),
        1);
    EXPECT_FALSE(world.findAny("partical1")->get<eng::ParticleEmitter>()->isPlaying());
    EXPECT_TRUE(near3({scroll->savedOffset, 0}, {0.3f, 0.2f, 0}));
    EXPECT_NEAR(offsetOf(scroll->object()).x, 0.25f, 1e-3);
}

TEST_F(ScrollingEffectsBackground, DisablingPutsTheSavedOffsetBackAndEnablingResumesFromGameTime) {
    bgScrollling& scroll = sky(0.25f, {0.3f, 0.2f});
    eng::SceneObject& clouds = scroll.object();
    until(1);
    EXPECT_TRUE(near3({offsetOf(clouds), 0}, {0.25f, 0, 0}));
    clouds.setActive(false);
    EXPECT_TRUE(near3({offsetOf(clouds), 0}, {0.3f, 0.2f, 0}));
    until(3);
    EXPECT_TRUE(near3({offsetOf(clouds), 0}, {0.3f, 0.2f, 0})) << "no scrolling while disabled";
    clouds.setActive(true);
    frames(1);
    EXPECT_NEAR(offsetOf(clouds).x, 0.75f, 1e-2);
    EXPECT_TRUE(near3({scroll.savedOffset, 0}, {0.3f, 0.2f, 0}))
        << "the first saved offset is kept";
}

TEST_F(ScrollingEffectsBackground, MaterialsOfOneNameScrollTogetherAndTheLastWriterWins) {
    eng::SceneObject *near = nullptr, *far = nullptr, *hills = nullptr;
    openScene(1, [&] {
        emitter(object("collision"));
        emitter(object("partical1"));
        for (auto [o, speed] : {std::pair{&near, 0.5f}, std::pair{&far, 0.25f}}) {
            *o = &spriteObject("Clouds");
            (*o)->add<Material>().name = "Sky";
            (*o)->add<bgScrollling>().speed = speed;
        }
        hills = &spriteObject("Hills");
        hills->add<Material>().name = "Sky";
    });
    until(1);
    EXPECT_NEAR(offsetOf(*near).x, 0.25f, 1e-3) << "the later one in scene order wrote last";
    EXPECT_EQ(offsetOf(*far), offsetOf(*near));
    EXPECT_EQ(offsetOf(*hills), offsetOf(*near))
        << "a renderer of the same material scrolls without a behaviour";
}

TEST_F(ScrollingEffectsBackground, FrozenTimeStopsTheScrolling) {
    bgScrollling& scroll = sky(0.25f);
    until(1);
    world.clock.setTimeScale(0);
    eng::Vec2 held = offsetOf(scroll.object());
    seconds(2);
    EXPECT_EQ(offsetOf(scroll.object()), held);
}

class ScrollingEffectsScript : public GameTest {};

TEST_F(ScrollingEffectsScript, MovesSpeedTimesDirectionPerSecondAlongItsOwnAxes) {
    struct Case {
        const char* name;
        eng::Vec2 speed, direction;
        float turn;           // degrees about z
        eng::Vec3 perSecond;  // world units
    };
    const Case cases[] = {
        {"defaults", {3, 0}, {-1, 0}, 0, {-3, 0, 0}},
        {"defaults, turned a quarter", {3, 0}, {-1, 0}, 90, {0, -3, 0}},
        {"both axes weighted", {2, 4}, {1, -0.5f}, 0, {2, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScript* scroll = nullptr;
        openScene(1, [&] {
            eng::SceneObject& bird = object("Bird", {1, 2, 3});
            bird.setLocalEulerAngles({0, 0, c.turn});
            scroll = &bird.add<ScrollScript>();
            if (c.speed != eng::Vec2{3, 0}) scroll->speed = c.speed;
            if (c.direction != eng::Vec2{-1, 0}) scroll->direction = c.direction;
        });
        frames(60);
        EXPECT_TRUE(near3(scroll->object().position(), eng::Vec3{1, 2, 3} + c.perSecond));
        frames(120);
        EXPECT_TRUE(near3(scroll->object().position(), eng::Vec3{1, 2, 3} + 3.f * c.perSecond))
            << "no bound and no wrap";
    }
}

TEST_F(ScrollingEffectsScript, FrozenTimeHoldsItStill) {
    ScrollScript* scroll = nullptr;
    openScene(1, [&] { scroll = &object("Plane").add<ScrollScript>(); });
    frames(1);
    world.clock.setTimeScale(0);
    eng::Vec3 held = scroll->object().position();
    frames(60);
    EXPECT_EQ(scroll->object().position(), held);
}

}  // namespace
}  // namespace game_test
