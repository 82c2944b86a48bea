#pragma once
// Starts on a scene's pictures before it is switched to: on each load
// requested, or scene prepared ahead, the pictures its file names are asked of
// the renderer, to be read (and bitmaps made) in the background. Once it is
// built, every picture its tree would draw, inactive objects included (a
// dialog, a panel shown later), is asked for at the size it is drawn, while
// the rest of its first frame runs.
#include <cstddef>

#include "engine/scene/scene_manager.hpp"

namespace eng {

class Renderer;

class ScenePictures final : public ScenePreparer {
  public:
    explicit ScenePictures(Renderer& renderer) : renderer_(renderer) {}
    void begin(const std::vector<std::string>& assets) override;
    void ahead(const std::vector<std::string>& assets) override;
    void built(const SceneTree& tree) override;
    // The share of the work pending at begin that is finished.
    float progress() const override;

  private:
    Renderer& renderer_;
    std::size_t asked_ = 0;
};

}  // namespace eng
