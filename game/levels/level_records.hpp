#pragma once
// The data records of a level scene, filled in by the scene's author: one level
// (Level_Data), the dialogs and labels the level manager shows (Game_Dialogues)
// and its sound objects (SFX_Objects).
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

struct Level_Data {
    eng::Ref<eng::SceneObject> LevelObject;  // root of the level's objects, activated at its start
    eng::Ref<eng::SceneObject>
        SpawnPoint;            // world position and rotation of the vehicle at the start
    int Objective = 0;         // objectives to finish
    bool isTimeBased = false;  // the level has a countdown
    float LevelTime = 0;       // countdown in seconds, a whole number
    std::string Instruction;   // shown before the level starts

    static void describe(eng::RecordBuilder<Level_Data>& r) {
        r.field<&Level_Data::LevelObject>("LevelObject");
        r.field<&Level_Data::SpawnPoint>("SpawnPoint");
        r.field<&Level_Data::Objective>("Objective");
        r.field<&Level_Data::isTimeBased>("isTimeBased");
        r.field<&Level_Data::LevelTime>("LevelTime");
        r.field<&Level_Data::Instruction>("Instruction");
    }
};

struct Game_Dialogues {
    eng::Ref<eng::SceneObject> LevelComplete;      // a level other than the last was won
    eng::Ref<eng::SceneObject> FinalComplete;      // the last level was won
    eng::Ref<eng::SceneObject> LevelFailed;        // the level was lost
    eng::Ref<eng::SceneObject> GameExit;           // opened by the back key
    eng::Ref<eng::SceneObject> Instruction_Panel;  // shows the level's instruction
    eng::Ref<eng::SceneObject> ScoreUploadDilod;   // kept for the scene's layout; unused
    eng::Ref<eng::SceneObject> LoadingScreen;      // shown while another scene loads
    eng::Ref<eng::SceneObject> Timer;              // the countdown, shown in timed levels
    eng::Ref<eng::TextLabel> Timer_txt;            // the countdown's "mm:ss"
    eng::Ref<eng::TextLabel> InstructionText;      // the instruction's text

    static void describe(eng::RecordBuilder<Game_Dialogues>& r) {
        r.field<&Game_Dialogues::LevelComplete>("LevelComplete");
        r.field<&Game_Dialogues::FinalComplete>("FinalComplete");
        r.field<&Game_Dialogues::LevelFailed>("LevelFailed");
        r.field<&Game_Dialogues::GameExit>("GameExit");
        r.field<&Game_Dialogues::Instruction_Panel>("Instruction_Panel");
        r.field<&Game_Dialogues::ScoreUploadDilod>("ScoreUploadDilod");
        r.field<&Game_Dialogues::LoadingScreen>("LoadingScreen");
        r.field<&Game_Dialogues::Timer>("Timer");
        r.field<&Game_Dialogues::Timer_txt>("Timer_txt");
        r.field<&Game_Dialogues::InstructionText>("InstructionText");
    }
};

struct SFX_Objects {
    eng::Ref<eng::SceneObject> Background_SFX;  // the level's background sound, silenced at its end
    eng::Ref<eng::AudioSource> FXAudioSource;   // plays the result clip
    std::string LevelCompleteSFX;               // clip played once on a win
    std::string LevelFailedSFX;                 // clip played once on a loss
    eng::Ref<eng::SceneObject> CoundDownSFX;    // active while 15 s or less remain

    static void describe(eng::RecordBuilder<SFX_Objects>& r) {
        r.field<&SFX_Objects::Background_SFX>("Background_SFX");
        r.field<&SFX_Objects::FXAudioSource>("FXAudioSource");
        r.field<&SFX_Objects::LevelCompleteSFX>("LevelCompleteSFX");
        r.field<&SFX_Objects::LevelFailedSFX>("LevelFailedSFX");
        r.field<&SFX_Objects::CoundDownSFX>("CoundDownSFX");
    }
};

}  // namespace game
