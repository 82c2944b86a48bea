#pragma once
// Paints what the main camera sees, as draw commands for the renderer's
// current target: the camera's background, then the frame's draw list in
// order. Shared by window and offscreen runs; sizes are in pixels of the target.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/render/builtin_textures.hpp"
#include "engine/render/draw_commands.hpp"
#include "engine/render/screen_quad.hpp"
#include "engine/render/sprite_cache.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/render/turned_pictures.hpp"

namespace eng {

class Button;
class Camera;
class Input;
class ParticleEmitter;
class Slider;
class Sprite;
class SceneTree;

class ScenePainter {
  public:
    explicit ScenePainter(SDL_Renderer* renderer);

    // Drops every picture made and file read (the content folder was set anew).
    void forgetPictures() { sprites_.forgetAll(); }
    // The pointer whose carried object is drawn above the rest; none: nothing is raised.
    void setInput(const Input* input) { input_ = input; }
    SpriteCache& sprites() { return sprites_; }
    // A new scene is painted from the next frame on; once its first frame has
    // asked for its pictures and made its texts, the others are let go.
    void beginScene();
    void dropOtherScenes();

    // What is painted is recorded as draw commands, for the renderer to run:
    // beginCommands() starts a new list, to which each paint adds.
    void beginCommands() { commands_.clear(); }
    DrawCommands& commands() { return commands_; }
    // Textures let go so far, by every cache: a command list recorded before a
    // drop may name a texture that is no more.
    std::uint64_t texturesDropped() const;
    // The turned copies of pictures, where the renderer draws on the processor; else null.
    const TurnedPictures* turnedPictures() const { return turned_ ? &*turned_ : nullptr; }

    // Paints the world as the camera sees it on a target of screenSize pixels.
    // Without waiting, a picture not finished yet is left out of this frame.
    void paint(const SceneTree& tree, const Camera& camera, Vec2 screenSize,
               SpriteCache::Wait wait);
    // The same over what is already painted, without clearing first.
    void paintOver(const SceneTree& tree, const Camera& camera, Vec2 screenSize,
                   SpriteCache::Wait wait);
    // Starts making, in the background, every picture of the tree's sprites
    // and particles, on inactive objects too (what the scene shows later).
    void prepare(const SceneTree& tree, const Camera& camera, Vec2 screenSize);
    // The same for the pictures that paint would draw now; its texts are made
    // meanwhile, on this thread.
    void prepareDrawn(const SceneTree& tree, const Camera& camera, Vec2 screenSize);

  private:
    void beginPaint(const Camera& camera, Vec2 screenSize);
    // Where a sprite lands on the screen; nullopt when it draws nothing.
    std::optional<ScreenQuad> placeSprite(const Sprite& sprite) const;
    // The pixel size of the one picture every particle of the emitter is drawn from.
    int particleSide(const ParticleEmitter& emitter) const;
    // Which tiles of a long picture: all of them, or those on screen.
    enum class Reach { Whole, OnScreen };
    void prepareSprite(const Sprite& sprite, Reach reach);
    // A sprite with an enabled material draws one picture read with wrap-around,
    // at most a tile's size.
    static bool wrapsItsPicture(const Sprite& sprite);
    int wrappedSide(int side) const;
    // f(tile, where it lands before turning, the point it turns about) for each
    // tile of the asset drawn at w x h pixels over the quad.
    template <class F>
    void forEachTile(const std::string& asset, const ScreenQuad& quad, int w, int h, Reach reach,
                     F&& f);
    // An asset's picture over the quad, made at its rounded size, in tiles when long.
    void paintPicture(const std::string& asset, ScreenQuad quad, Color tint, bool pressed);
    void prepareParticles(const ParticleEmitter& emitter);
    void prepareText(const TextLabel& label);
    // The label's picture at its drawn line height (set), made when missing; null when it
    // draws nothing.
    SDL_Texture* textPicture(const TextLabel& label, const ScreenFrame& frame, int& lineHeight);
    void paintSprite(const Sprite& sprite);
    void paintLock(const Button& button, const Mat4& buttonToWorld);
    void paintText(const TextLabel& label);
    void paintParticles(const ParticleEmitter& emitter);
    void paintSlider(const Slider& slider);
    void drawQuad(SDL_Texture* texture, const ScreenQuad& quad, Color tint);
    // The one way a texture is drawn: src of it (nullptr: all) at dst, turned
    // by angle degrees about pivot (nullptr: dst's centre), tinted.
    void copyTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                     const SDL_FPoint* pivot, bool mirrored, Color tint);
    // Draws the texture shifted by offset (texture widths and heights), wrapping around.
    void drawWrapped(SDL_Texture* texture, const ScreenQuad& quad, Vec2 offset, Color tint);

    BuiltinTextures builtins_;
    DrawCommands commands_;
    SpriteCache sprites_;
    TextCache texts_;
    std::optional<TurnedPictures> turned_;
    std::uint64_t turnedSceneFirstFrame_ = 0;
    // Sprite and text textures let go when the turned copies were last checked.
    std::uint64_t sourcesDropped_ = 0;
    const Camera* camera_ = nullptr;
    const Input* input_ = nullptr;
    Vec2 screen_{1, 1};
    SpriteCache::Wait wait_ = SpriteCache::Wait::Yes;
};

}  // namespace eng
