#include "game/stages/scene1.hpp"

#include "engine/runtime/world.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/stages/fade_in.hpp"
#include "game/stages/next_stage.hpp"

namespace game {

namespace {
constexpr float tyreStep = 4;   // degrees per frame about each wheel's z
constexpr float toolDelay = 2;  // seconds from the pour's end to the tool
}  // namespace

void Scene1::describe(eng::TypeBuilder<Scene1>& t) {
    t.field<&Scene1::puliWithFrame>("puliWithFrame");
    t.field<&Scene1::cimnetlayer>("cimnetlayer");
    t.field<&Scene1::partical>("partical");
    t.field<&Scene1::car>("car");
    t.field<&Scene1::Ismove>("Ismove");
    t.field<&Scene1::tyres>("tyres");
    t.field<&Scene1::garmala>("garmala");
    t.field<&Scene1::clearciment>("clearciment");
    t.method<&Scene1::OnCimentaankBtn>("OnCimentaankBtn");
    // endPour passes this name to invoke as a string, so the two spellings must stay equal.
    t.method<&Scene1::EnableGarmalaTool>("EnableGarmalaTool");
    t.method<&Scene1::NextbtnScene>("NextbtnScene");
}

void Scene1::onStart() {
    Ismove = true;
    world().tweens.start({.target = *puliWithFrame, .y = 0.57f, .ease = eng::EaseCurve::Linear});
    showArrow(world(), frameArrow);
}

void Scene1::onFrame() {
    if (isAppear && !stepFadeIn(*cimnetlayer)) endPour();
    if (Ismove)
        for (const auto& tyre : tyres) tyre->rotate({0, 0, tyreStep});
}

void Scene1::endPour() {
    Ismove = true;
    isAppear = false;
    partical->setActive(false);
    world().tweens.start(
        {.target = *car, .x = -10.14f, .duration = 3, .ease = eng::EaseCurve::Linear});
    callLater("EnableGarmalaTool", toolDelay);
}

void Scene1::OnCimentaankBtn() {
    isAppear = true;
    partical->setActive(true);
    destroyArrow(world(), cementArrow);
}

void Scene1::EnableGarmalaTool() {
    clearciment->setEnabled(true);
    world().tweens.start(
        {.target = *garmala, .x = 3.f, .duration = 3, .ease = eng::EaseCurve::Linear});
    showArrow(world(), toolArrow);
}

void Scene1::NextbtnScene(int index) {
    levelno = index;
    startRoutine(nextload());
}

eng::TimedRoutine Scene1::nextload() { return loadAfterDelay(world(), levelno); }

}  // namespace game
