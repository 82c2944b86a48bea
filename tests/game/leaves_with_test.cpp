// LeavesWith: a hint stays while its leader is about and goes for good once the
// leader is switched off (itself or through a parent) or destroyed.
#include "game/effects/leaves_with.hpp"

#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::LeavesWith;

class LeavesWithTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(3, [&] {
            holder = &object("Holder");
            leader = &object("Sand", {0, 0, 0}, holder);
            hint = &object("Ghost");
            hint->add<LeavesWith>().leader = leader;
        });
        frames(1);
    }

    eng::SceneObject* holder = nullptr;
    eng::SceneObject* leader = nullptr;
    eng::SceneObject* hint = nullptr;
};

TEST_F(LeavesWithTest, StaysWhileTheLeaderIsActive) {
    frames(30);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(LeavesWithTest, GoesForGoodWhenTheLeaderIsSwitchedOffOrDestroyed) {
    enum class Way { Off, ParentOff, Destroyed };
    const std::pair<Way, const char*> ways[] = {{Way::Off, "leader switched off"},
                                                {Way::ParentOff, "leader's parent switched off"},
                                                {Way::Destroyed, "leader destroyed"}};
    for (const auto& [way, what] : ways) {
        SetUp();
        switch (way) {
            case Way::Off:
                leader->setActive(false);
                break;
            case Way::ParentOff:
                holder->setActive(false);
                break;
            case Way::Destroyed:
                world.destroy(*leader);
                break;
        }
        // A destroyed object is gone at the end of its frame; the hint goes in the next.
        frames(2);
        EXPECT_FALSE(hint->activeSelf()) << what;
        if (way == Way::Destroyed) continue;
        leader->setActive(true);
        holder->setActive(true);
        frames(2);
        EXPECT_FALSE(hint->activeSelf()) << what << ": it does not come back";
    }
}

}  // namespace
}  // namespace game_test
