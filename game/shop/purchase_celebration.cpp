#include "game/shop/purchase_celebration.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/world.hpp"
#include "engine/tween/ease.hpp"

namespace game {

void PurchaseCelebration::describe(eng::TypeBuilder<PurchaseCelebration>& t) {
    t.field<&PurchaseCelebration::coinSound>("coinSound");
    t.field<&PurchaseCelebration::sparkles>("sparkles");
    t.field<&PurchaseCelebration::padlock>("padlock");
    t.field<&PurchaseCelebration::popSeconds>("popSeconds");
    t.field<&PurchaseCelebration::popGrowth>("popGrowth");
    t.method<&PurchaseCelebration::Play>("Play");
}

void PurchaseCelebration::Play() {
    if (auto* sound = object().get<eng::AudioSource>()) {
        sound->play();
        sound->playOneShot(coinSound);
    }
    if (sparkles) sparkles->play();
    if (padlock) {
        if (popped_ < 0) restScale_ = padlock->object().localScale;
        padlock->object().setActive(true);
        popped_ = 0;
        onFrame();
    }
}

void PurchaseCelebration::onFrame() {
    if (popped_ < 0 || !padlock) return;
    const float t = popSeconds > 0 ? std::min(1.f, popped_ / popSeconds) : 1.f;
    const float scale = 1 + popGrowth * eng::ease(eng::EaseCurve::OutBack, t);
    eng::SceneObject& lock = padlock->object();
    lock.localScale = {restScale_.x * scale, restScale_.y * scale, restScale_.z};
    padlock->color.a = 1 - t;
    if (t >= 1) {
        // Put back as it was, ready for the next pop.
        popped_ = -1;
        lock.localScale = restScale_;
        padlock->color.a = 1;
        lock.setActive(false);
        return;
    }
    popped_ += world().clock.deltaTime();
}

}  // namespace game
