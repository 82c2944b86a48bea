/*
 * Builds a scene into a tree that is dropped afterwards, only to learn which pictures it needs,
 * then measures progress by how far the renderer's pending count has fallen.
 */
#include "engine/render/scene_pictures.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

void ScenePictures::begin(const SceneEntry& entry) {
    askForPictures(entry, false);
    asked_ = renderer_.picturesPending();
}

void ScenePictures::ahead(const SceneEntry& entry) { askForPictures(entry, true); }

void ScenePictures::askForPictures(const SceneEntry& entry, bool ahead) {
    SceneTree aside;
    aside.beginBuild();
    std::string error;
    // Stays false when build throws, so a broken scene asks for nothing.
    bool built = false;
    try {
        built = entry.build(aside, error);
    } catch (const std::exception&) {
        // The load itself reports what is wrong with the scene.
    }
    if (built && ahead)
        renderer_.prepareAhead(aside);
    else if (built)
        renderer_.prepare(aside);
    aside.endBuild(false);
}

float ScenePictures::progress() const {
    if (asked_ == 0) return 1;
    // Pictures asked for later can raise the count above asked_; the cap keeps the unsigned
    // subtraction from wrapping. With 8 asked and 2 left, progress is 0.75.
    std::size_t left = std::min(renderer_.picturesPending(), asked_);
    return float(asked_ - left) / float(asked_);
}

}  // namespace eng
