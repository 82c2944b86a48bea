#pragma once
// Makes a scene's pictures before it is switched to: on each load requested
// or scene prepared ahead, the scene is built aside (no hooks run), and every
// picture it would draw as built is asked of the renderer, to be made in the
// background.
#include <cstddef>

#include "engine/scene/scene_manager.hpp"

namespace eng {

class Renderer;

class ScenePictures final : public ScenePreparer {
  public:
    explicit ScenePictures(Renderer& renderer) : renderer_(renderer) {}
    void begin(const SceneEntry& entry) override;
    void ahead(const SceneEntry& entry) override;
    // The share of the pictures pending at begin that are finished.
    float progress() const override;

  private:
    // Builds the scene aside and asks for its pictures, ahead or for now.
    void askForPictures(const SceneEntry& entry, bool ahead);

    Renderer& renderer_;
    std::size_t asked_ = 0;
};

}  // namespace eng
