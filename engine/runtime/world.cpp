#include "engine/runtime/world.hpp"

namespace eng {

World::World() : SceneTree(this) {
    input.setPictures(&pictures_);
    input.addListener(pressSounds_);
}

World::~World() { clearAll(); }

void World::frame(float realSeconds) {
    screen.advance(realSeconds);
    if (screen.holdsGame()) {
        // Only the layer over the game takes presses now; a click on it may let the game go.
        input.process();
        input.deliverClicks();
    }
    if (screen.holdsGame()) {
        audio.update(*this, true, 0);  // silent under the card, as a phone's game is
        screen.follow();
        return;
    }
    clock.advance(realSeconds);
    scenes.applyPending();
    physics.simulate(clock.deltaTime());
    input.process();
    runFrameHooks();
    input.deliverClicks();
    scheduler.run();
    tweens.update();
    particles.update(*this, clock.deltaTime());
    animation.update(*this, clock.deltaTime());
    audio.update(*this, audioPaused, clock.unscaledDeltaTime());
    flushDestroys();
    screen.follow();
}

void World::callLater(Behaviour& owner, std::string method, float delaySeconds,
                      float periodSeconds) {
    scheduler.callLater(owner, std::move(method), delaySeconds, periodSeconds);
}

void World::cancelCalls(Behaviour& owner) { scheduler.cancelCalls(owner); }

void World::startRoutine(Behaviour& owner, TimedRoutine routine) {
    scheduler.startRoutine(owner, std::move(routine));
}

void World::stopRoutines(Behaviour& owner) { scheduler.stopRoutines(owner); }

void World::frameInBackground() { audio.update(*this, true, 0); }

void World::clearAll() {
    SceneTree::clearAll();
    scheduler.clear();
    tweens.clear();
    input.clear();
    physics.clear();
}

void World::objectDeactivated(const SceneObject& object) { input.objectDeactivated(object); }

// Delayed calls and routines end with their behaviour, and routines' frames are freed now.
void World::destroysFlushed() { scheduler.dropOrphans(); }

void World::sceneUnloaded() {
    scheduler.dropOrphans();
    input.clear();
    physics.clear();
}

}  // namespace eng
