#pragma once
// Starts on a scene's pictures before it is switched to: on each load
// requested, or scene prepared ahead, the pictures its file names are asked of
// the renderer, to be read (and bitmaps made) in the background. What depends
// on the size a picture is drawn at is made from the scene as built, on its
// first frame.
#include <cstddef>

#include "engine/scene/scene_manager.hpp"

namespace eng {

class Renderer;

class ScenePictures final : public ScenePreparer {
  public:
    explicit ScenePictures(Renderer& renderer) : renderer_(renderer) {}
    void begin(const std::vector<std::string>& assets) override;
    void ahead(const std::vector<std::string>& assets) override;
    // The share of the work pending at begin that is finished.
    float progress() const override;

  private:
    Renderer& renderer_;
    std::size_t asked_ = 0;
};

}  // namespace eng
