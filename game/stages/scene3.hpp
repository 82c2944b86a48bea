#pragma once
// Scene3: runs stage 3, played with seven step controls one at a time (door
// frame, window, door, three wooden pieces, car). Only the current step's
// control is in view; pressing it moves the step's object into place, and 1 s
// later particles and a thud mark the placement while the pressed control
// slides out and the next slides in. The car pours cement, drives off, and the
// next control appears; it loads the following stage 3 s later.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class Scene3 : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::SceneObject>> allBtns;  // the 7 step controls in the order of play
    eng::Ref<eng::SceneObject> chokat;                // the door frame
    eng::Ref<eng::SceneObject> door;
    eng::Ref<eng::SceneObject> window;
    std::vector<eng::Ref<eng::SceneObject>> wood;  // the 3 wooden pieces, placed in order
    eng::Ref<eng::SceneObject> car;                // brings the cement
    eng::Ref<eng::SceneObject> cimentlayer;        // shown while the car pours
    eng::Ref<eng::ParticleEmitter> chokatpartical;
    eng::Ref<eng::ParticleEmitter> doorpartical;
    eng::Ref<eng::ParticleEmitter> windowpartical;
    eng::Ref<eng::ParticleEmitter> woodpartical1;
    eng::Ref<eng::ParticleEmitter> woodpartical2;
    eng::Ref<eng::ParticleEmitter> woodpartical3;
    eng::Ref<eng::ParticleEmitter>
        cimentPart;                       // pouring cement; its object's audio source pours along
    int levelno = 0;                      // replaced by NextbtnScene's argument before use
    eng::Ref<eng::SceneObject> nextbtn;   // the next control
    eng::Ref<eng::AudioSource> dumAudio;  // the placement thud

    // Slides the first step control into view.
    void onEnable() override;

    // Step controls 0 to 6.
    void OnChokatBtnClick();
    void OnWindowBtnClick();
    void OnDoorBtnClick();
    void OnWoodBtnClick1();
    void OnWoodBtnClick2();
    void OnWoodBtnClick3();
    void OnCarBtnClick();
    void NextbtnScene(int index);  // bound to nextbtn, with the next stage's build index

    // 1 s after a placement: plays part and the thud, slides OutObj out and ComingObj in.
    eng::TimedRoutine PlayPartical(eng::Ref<eng::ParticleEmitter> part,
                                   eng::Ref<eng::SceneObject> OutObj,
                                   eng::Ref<eng::SceneObject> ComingObj);
    eng::TimedRoutine waitForCement();  // the car's pour, drive-off and the next control
    eng::TimedRoutine nextload();       // waits 3 s, then loads build index levelno

    static void describe(eng::TypeBuilder<Scene3>& t);

  private:
    // Moves object to its place (local x, y) and starts the placement routine.
    void place(const eng::Ref<eng::SceneObject>& object, eng::Vec2 local,
               const eng::Ref<eng::ParticleEmitter>& part, std::size_t pressed);
    // The audio source on cimentPart's object, started and stopped with it.
    eng::AudioSource& pouringSound() const;
};

}  // namespace game
