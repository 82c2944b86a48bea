#include "engine/render/scene_pictures.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"

namespace eng {

void ScenePictures::begin(const std::vector<std::string>& assets) {
    renderer_.prepareAssets(assets);
    asked_ = renderer_.picturesPending();
}

void ScenePictures::ahead(const std::vector<std::string>& assets) {
    renderer_.prepareAssetsAhead(assets);
}

void ScenePictures::built(const SceneTree& tree) { renderer_.prepare(tree); }

float ScenePictures::progress() const {
    if (asked_ == 0) return 1;
    // Pictures asked for later can raise the count above asked_; the cap keeps the unsigned
    // subtraction from wrapping. With 8 asked and 2 left, progress is 0.75.
    std::size_t left = std::min(renderer_.picturesPending(), asked_);
    return float(asked_ - left) / float(asked_);
}

}  // namespace eng
