// The crack trigger: whatever enters is destroyed; a crack plays its own
// mortar puffs, once each, in the order of its table, with its log lines.
#include "engine/physics/collider.hpp"
#include "game/stages/collision_script.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

class CrackTriggerTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(4, [&] {
            for (int i = 1; i <= 20; ++i) {
                eng::ParticleEmitter& e = emitter(object("crackParticle" + std::to_string(i)));
                e.rate = 0;
                e.burst = 5;  // each play adds five puffs
                puffs.push_back(&e);
            }
            trowel = &object("Trowel", {-50, 0, 0});
            auto& c = trowel->add<eng::Collider2D>();
            c.isTrigger = true;
            trowel->add<CollisionScript>();
        });
    }
    // A 2D collider named name, far from the others.
    eng::SceneObject& crack(const std::string& name) {
        eng::SceneObject& o = object(name, {next_ += 10, 0, 0});
        o.add<eng::Collider2D>();
        return o;
    }
    // Moves the trowel onto the object and runs the frame that meets it.
    void touch(eng::SceneObject& o) {
        trowel->setPosition(o.position());
        frames(2);
    }
    std::vector<int> playing() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < puffs.size(); ++i)
            if (puffs[i]->isPlaying()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    std::vector<std::string> linesSince(std::size_t from) const {
        return {log.begin() + from, log.end()};
    }

    eng::SceneObject* trowel = nullptr;
    std::vector<eng::ParticleEmitter*> puffs;
    float next_ = 0;
};

TEST_F(CrackTriggerTest, EachCrackPlaysItsOwnPuffsAndIsDestroyed) {
    struct Case {
        const char* crack;
        std::vector<int> puffs;
    };
    const Case cases[] = {{"crack1", {1, 2}},    {"crack2", {3, 4, 5}}, {"crack3", {6}},
                          {"crack4", {7, 8}},    {"crack5", {9}},       {"crack6", {10, 11, 12}},
                          {"crack7", {13, 14}},  {"crack8", {15}},      {"crack9", {16}},
                          {"crack10", {17, 18}}, {"crack11", {19, 20}}};
    for (const Case& c : cases) {
        for (auto* p : puffs) p->stop();
        touch(crack(c.crack));
        EXPECT_EQ(playing(), c.puffs) << c.crack;
        EXPECT_EQ(world.findAny(c.crack), nullptr) << c.crack;
    }
}

TEST_F(CrackTriggerTest, LogLinesNameBothObjectsAndTheFirstTwoCracksWriteTheirOwnAtTheirPlace) {
    std::size_t from = log.size();
    touch(crack("crack1"));
    EXPECT_EQ(linesSince(from),
              (std::vector<std::string>{"Trigger Trowel", "Trigger crack1", "crack1*******"}));
    puffs[2]->stop();
    from = log.size();
    // A puff missing after the first one stops the hook between them: the line sits after puff 3.
    world.findAny("crackParticle4")->setActive(false);
    touch(crack("crack2"));
    EXPECT_EQ(linesSince(from).size(), 4u);
    EXPECT_EQ(linesSince(from)[2], "crack2");
    EXPECT_EQ(linesSince(from)[3].rfind("fault in CollisionScript", 0), 0u) << linesSince(from)[3];
    EXPECT_EQ(playing(), (std::vector<int>{1, 2, 3})) << "puffs after the missing one do not play";
}

TEST_F(CrackTriggerTest, AnyOtherObjectIsDestroyedWithOnlyTheTwoLines) {
    for (const char* name : {"brick", "Crack1", "crack1 ", "crack12"}) {
        const std::size_t from = log.size();
        touch(crack(name));
        EXPECT_EQ(world.findAny(name), nullptr) << name;
        EXPECT_EQ(linesSince(from),
                  (std::vector<std::string>{"Trigger Trowel", std::string("Trigger ") + name}));
    }
    EXPECT_TRUE(playing().empty());
}

TEST_F(CrackTriggerTest, PuffsStillPlayingAreNotRestartedAndStoppedOnesPlayAgain) {
    touch(crack("crack6"));
    puffs[10]->stop();
    touch(crack("crack6"));  // a second object of the same name
    EXPECT_EQ(playing(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(puffs[9]->particles().size(), 5u) << "not played again";
    EXPECT_EQ(puffs[10]->particles().size(), 10u) << "played again";
    EXPECT_EQ(world.findAny("crack6"), nullptr);
}

}  // namespace
}  // namespace game_test
