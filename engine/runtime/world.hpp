#pragma once
// The world: a scene tree with every engine service around it, stepped one
// frame at a time. The order of a frame, written down here and nowhere else
// (World::frame):
//   1. a scene load requested during the previous frame happens
//   2. physics: the fixed steps the scaled frame time has accumulated
//   3. pointer hooks (press, drag, release) and the back key's state
//   4. start hooks of behaviours not yet started, then frame hooks, in scene order
//   5. clicks of controls pressed and released this frame
//   6. delayed calls that are due, then routines whose wait has ended
//   7. tweens advance and send completions
//   8. the frame systems: particles, then animation (whose events may ask for
//      sounds), then audio, which starts what was asked for this frame
//   9. destroys requested during the frame take effect (disable hooks first)
// While the screen layer (screen_layer.hpp) holds the game (an interstitial or
// the grown-ups' check is up) none of the steps run: game time, the scene and
// its sounds stand still until the card is closed; only the pointer is routed,
// and every press is the layer's. The pointer is routed once, through the
// input's layers (the screen layer registers itself above the scene). Last,
// the screen layer puts up what the ads service and the gate report.
// Drawing is the presentation's, after frame() returns: the scene, then the
// screen layer over it.
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/press_sounds.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_pictures.hpp"
#include "engine/runtime/screen_layer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/schedule/scheduler.hpp"
#include "engine/tween/tween_service.hpp"

namespace eng {

class SettingsStore;

// The World is its tree's behaviour host: delayed calls and routines go to its scheduler.
class World : public SceneTree, public BehaviourHost {
  public:
    World();
    ~World() override;

    Clock clock;
    Platform platform;
    Scheduler scheduler{clock, *this};
    TweenService tweens{clock, *this};
    Physics physics{*this};
    Input input{*this};
    ScreenLayer screen{platform, input};
    SceneManager scenes{*this};
    ParticleSystem particles;
    AnimationSystem animation;
    AudioSystem audio;                  // silent until the app opens an output
    SettingsStore* settings = nullptr;  // set by the app; tests may leave it empty
    bool audioPaused = false;           // the global audio pause: silences every source

    void frame(float realSeconds);

    void callLater(Behaviour& owner, std::string method, float delaySeconds,
                   float periodSeconds) override;
    void cancelCalls(Behaviour& owner) override;
    void startRoutine(Behaviour& owner, TimedRoutine routine) override;
    void stopRoutines(Behaviour& owner) override;
    // A frame while the app is in the background (a hidden page, a phone held
    // upright, another app in front): no step runs and every sound is held, so
    // game time stands still as under the pause; the next frame() goes on
    // where it was.
    void frameInBackground();
    // Drops every object and everything the services hold about them, with no hooks.
    void clearAll();

  protected:
    void objectDeactivated(const SceneObject& object) override;
    void destroysFlushed() override;
    void sceneUnloaded() override;

  private:
    SpritePictures pictures_;
    PressSounds pressSounds_;
};

}  // namespace eng
