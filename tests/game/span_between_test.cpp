// SpanBetween: a rope's sprite reaches from a fixed wheel to a hook that moves,
// whichever way the hook goes.
#include "game/effects/span_between.hpp"

#include "engine/render/sprite.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::SpanBetween;

class SpanBetweenTest : public GameTest {};

TEST_F(SpanBetweenTest, SpanBetweenStretchesTheSpriteFromTheTopPointToTheMovingBottomPoint) {
    eng::SceneObject *rope = nullptr, *hook = nullptr;
    openScene(2, [&] {
        eng::SceneObject& wheel = object("Wheel", {-3, 4.8f, 0});
        hook = &object("Hook", {-3, 0.6f, 0});
        rope = &spriteObject("Rope");
        auto& span = rope->add<SpanBetween>();
        span.top = &wheel;
        span.bottom = hook;
    });
    const struct {
        float hookY, centreY, length;
    } cases[] = {{0.6f, 2.7f, 4.2f}, {3.8f, 4.3f, 1.0f}, {4.8f, 4.8f, 0.0f}};
    for (const auto& c : cases) {
        hook->setPosition({-3, c.hookY, 0});
        frames(1);
        EXPECT_FLOAT_EQ(rope->position().y, c.centreY) << "hook at " << c.hookY;
        EXPECT_FLOAT_EQ(rope->position().x, -3) << "hook at " << c.hookY;
        EXPECT_NEAR(rope->get<eng::Sprite>()->size.y, c.length, 1e-5f) << "hook at " << c.hookY;
    }
}

}  // namespace
}  // namespace game_test
