#pragma once
// CimentClearScript: the spreading target over the poured cement. While the
// cement tool (tag "tool") stays in its trigger volume the spread layer fades in
// by 0.003 of alpha per physics step; once it exceeds 1 the tool is put away and
// the next control is shown. Its only progress is the layer's alpha.
#include <array>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class CimentClearScript : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* toolArrow = "ArrowPoint (2)";
    static constexpr const char* toolTag = "tool";
    static constexpr std::array lookedUpNames{toolArrow};
    static constexpr std::array lookedUpTags{toolTag};

    eng::Ref<eng::SceneObject> cimentlayer;  // the spread cement layer
    eng::Ref<eng::SceneObject> nextBtn;      // the stage's next control, shown when spread
    eng::Ref<eng::SceneObject> GarmalaAnim;  // the tool's animation object

    void onTriggerStay(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<CimentClearScript>& t);
};

}  // namespace game
