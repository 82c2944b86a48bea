#include "engine/render/scene_painter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer_kind.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/controls.hpp"

namespace eng {

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Color toColor(Color c, float alpha) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(alpha)};
}

Color clamped(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

Color times(Color c, float rgb, float a) { return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * a}; }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A button's picture is its object's sprite: darker while pressed. A button
// that cannot be clicked (not interactable, or its collider off) is greyed with
// all that is drawn on its children.
const Button* lockedButtonOver(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (const Button* b = at->get<Button>(); b && b->enabled() && !canBeClicked(*b)) return b;
    return nullptr;
}

// A pressed button's picture is drawn a little smaller, about its centre, so a
// press gives way under the finger and springs back on release. A button drawn
// as a plain patch of colour (the shade behind a card, a screen that keeps taps
// from what is behind it) is a surface, not a control: it keeps still.
constexpr float pressedScale = 0.9f;

bool isPressedButton(const SceneObject& o) {
    const Button* b = o.get<Button>();
    if (!b || !b->enabled() || !b->pressed) return false;
    const Sprite* picture = o.get<Sprite>();
    return !picture || !picture->sprite.empty();
}

void shrinkAboutCentre(ScreenQuad& quad, float scale) {
    SDL_FRect& r = quad.rect;
    r.x += r.w * (1 - scale) / 2;
    r.y += r.h * (1 - scale) / 2;
    r.w *= scale;
    r.h *= scale;
}

Color withButtonState(const SceneObject& o, Color c) {
    if (lockedButtonOver(o)) return times(c, 0.55f, 0.6f);
    if (isPressedButton(o)) return times(c, 0.7f, 1);
    return c;
}

constexpr Color sliderTrack{0.3f, 0.25f, 0.2f, 0.9f}, sliderFill{0.4f, 0.8f, 0.3f, 1},
    sliderKnob{1, 1, 1, 1};
constexpr float knobPerTrackHeight = 1.8f;

// One run of a wrapped axis: a part of the texture [src0, src1) drawn at [dst0, dst1), as
// fractions.
struct Span {
    float src0, src1, dst0, dst1;
};
int wrappedSpans(float shift, Span out[2]) {
    float f = shift - std::floor(shift);
    if (f <= 0 || f >= 1) {
        out[0] = {0, 1, 0, 1};
        return 1;
    }
    out[0] = {f, 1, 0, 1 - f};
    out[1] = {0, f, 1 - f, 1};
    return 2;
}

// A picture made for the size it is drawn at (w x h, the rounded size) is
// drawn at that whole-pixel size, about the same centre and on whole pixels,
// so SDL copies it instead of resampling it and the tiles of a long picture
// meet exactly.
void fitToPicture(ScreenQuad& quad, int w, int h) {
    SDL_FRect& r = quad.rect;
    if (std::abs(w - r.w) > 0.5f || std::abs(h - r.h) > 0.5f) return;
    r.x = std::round(r.x + (r.w - w) / 2);
    r.y = std::round(r.y + (r.h - h) / 2);
    r.w = static_cast<float>(w);
    r.h = static_cast<float>(h);
}

// The sprite's plane in the world, mirrored about its pivot when flipped.
Mat4 spriteToWorld(const Sprite& s) {
    Mat4 m = s.object().localToWorld();
    return s.flipX ? glm::scale(m, Vec3(-1, 1, 1)) : m;
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer)
    : builtins_(renderer), sprites_(renderer, builtins_.placeholder()), texts_(renderer) {
    if (drawsOnTheProcessor(renderer)) turned_.emplace(renderer, SpriteCache::turnedBudget);
}

void ScenePainter::beginScene() {
    sprites_.beginScene();
    texts_.beginScene();
    if (!turned_) return;
    turned_->beginFrame();
    turnedSceneFirstFrame_ = turned_->frame();
}

void ScenePainter::dropOtherScenes() {
    sprites_.dropOtherScenes();
    texts_.dropOtherScenes();
    if (turned_) turned_->dropUnusedSince(turnedSceneFirstFrame_);
}

std::uint64_t ScenePainter::texturesDropped() const {
    return sprites_.texturesDropped() + texts_.texturesDropped() +
           (turned_ ? turned_->dropped() : 0);
}

void ScenePainter::beginPaint(const Camera& camera, Vec2 screenSize) {
    camera_ = &camera;
    screen_ = screenSize;
}

void ScenePainter::paint(const SceneTree& tree, const Camera& camera, Vec2 screenSize,
                         SpriteCache::Wait wait) {
    sprites_.beginFrame();
    texts_.beginFrame();
    if (turned_) turned_->beginFrame();
    Color bg = clamped(camera.background);
    // Filled, not cleared: in a window the picture is a viewport of the output.
    commands_.fill({0, 0, screenSize.x, screenSize.y}, toColor(bg, 1), false);
    paintOver(tree, camera, screenSize, wait);
}

void ScenePainter::paintOver(const SceneTree& tree, const Camera& camera, Vec2 screenSize,
                             SpriteCache::Wait wait) {
    beginPaint(camera, screenSize);
    wait_ = wait;
    const SceneObject* raised = input_ ? input_->pickedUp() : nullptr;
    for (const DrawItem& item : collectDrawItems(tree, camera, raised)) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                paintSprite(static_cast<const Sprite&>(*item.part));
                break;
            case DrawItem::Kind::Text:
                paintText(static_cast<const TextLabel&>(*item.part));
                break;
            case DrawItem::Kind::Particles:
                paintParticles(static_cast<const ParticleEmitter&>(*item.part));
                break;
            case DrawItem::Kind::Slider:
                paintSlider(static_cast<const Slider&>(*item.part));
                break;
        }
    }
}

void ScenePainter::prepare(const SceneTree& tree, const Camera& camera, Vec2 screenSize) {
    beginPaint(camera, screenSize);
    // Inactive objects too: what a scene shows later (a dialog, a panel) is
    // most often shown where and at the size it was built.
    tree.forEachObject([&](SceneObject& o) {
        for (const Sprite* s : o.getAll<Sprite>()) prepareSprite(*s, Reach::Whole);
        for (const ParticleEmitter* e : o.getAll<ParticleEmitter>()) prepareParticles(*e);
    });
}

void ScenePainter::prepareDrawn(const SceneTree& tree, const Camera& camera, Vec2 screenSize) {
    beginPaint(camera, screenSize);
    std::vector<DrawItem> items = collectDrawItems(tree, camera);
    for (const DrawItem& item : items) {
        if (item.kind == DrawItem::Kind::Sprite)
            prepareSprite(static_cast<const Sprite&>(*item.part), Reach::OnScreen);
        if (item.kind == DrawItem::Kind::Particles)
            prepareParticles(static_cast<const ParticleEmitter&>(*item.part));
    }
    // The texts are made on this thread while the pictures are made on the others.
    for (const DrawItem& item : items)
        if (item.kind == DrawItem::Kind::Text)
            prepareText(static_cast<const TextLabel&>(*item.part));
}

void ScenePainter::prepareSprite(const Sprite& s, Reach reach) {
    if (s.sprite.empty()) return;
    std::optional<ScreenQuad> quad = placeSprite(s);
    if (!quad) return;
    int w = static_cast<int>(std::lround(quad->rect.w)),
        h = static_cast<int>(std::lround(quad->rect.h));
    if (wrapsItsPicture(s)) return sprites_.prepare(s.sprite, wrappedSide(w), wrappedSide(h));
    forEachTile(s.sprite, *quad, w, h, reach,
                [&](TileIndex tile, const SDL_FRect&, const SDL_FPoint&) {
                    sprites_.prepare(s.sprite, w, h, tile);
                });
}

bool ScenePainter::wrapsItsPicture(const Sprite& s) {
    const Material* material = s.object().get<Material>();
    return material && material->enabled();
}

int ScenePainter::wrappedSide(int side) const { return std::min(side, sprites_.tileLimit()); }

template <class F>
void ScenePainter::forEachTile(const std::string& asset, const ScreenQuad& quad, int w, int h,
                               Reach reach, F&& f) {
    TileGrid grid = sprites_.tiles(asset, w, h);
    const SDL_FRect& r = quad.rect;
    // The whole picture's rectangle is scaled onto the quad (the same size once fitted).
    float sx = r.w / w, sy = r.h / h;
    Vec2 centre = quad.centre();
    double turn = quad.angle * M_PI / 180;
    float cosA = static_cast<float>(std::cos(turn)), sinA = static_cast<float>(std::sin(turn));
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            PicturePart part = tileOf(grid, w, h, column, row);
            float x = part.x * sx, tw = part.w * sx, y = part.y * sy, th = part.h * sy;
            if (quad.mirrored) x = r.w - x - tw;
            SDL_FRect dst{r.x + x, r.y + y, tw, th};
            // Turned with the whole picture, about its centre.
            SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
            if (reach == Reach::OnScreen && !grid.single()) {
                Vec2 offset(dst.x + tw / 2 - centre.x, dst.y + th / 2 - centre.y);
                Vec2 at(centre.x + offset.x * cosA - offset.y * sinA,
                        centre.y + offset.x * sinA + offset.y * cosA);
                ScreenQuad placed{{at.x - tw / 2, at.y - th / 2, tw, th}, quad.angle, false};
                if (!mayBeVisible(placed, screen_)) continue;
            }
            f(TileIndex{column, row}, dst, pivot);
        }
    }
}

void ScenePainter::prepareParticles(const ParticleEmitter& e) {
    if (!e.sprite.empty()) sprites_.prepare(e.sprite, particleSide(e), particleSide(e));
}

std::optional<ScreenQuad> ScenePainter::placeSprite(const Sprite& s) const {
    ScreenQuad quad = placeRect(screenFrame(spriteToWorld(s), *camera_, screen_), -s.pivot * s.size,
                                (Vec2(1) - s.pivot) * s.size);
    if (!mayBeVisible(quad, screen_)) return std::nullopt;
    return quad;
}

void ScenePainter::paintSprite(const Sprite& s) {
    SceneObject& o = s.object();
    Color tint = withButtonState(o, clamped(s.color));
    if (tint.a <= 0) return;
    std::optional<ScreenQuad> placed = placeSprite(s);
    if (!placed) return;
    ScreenQuad& quad = *placed;

    if (s.sprite.empty()) {
        if (isPressedButton(o)) shrinkAboutCentre(quad, pressedScale);
        drawQuad(builtins_.white(), quad, tint);
    } else if (wrapsItsPicture(s)) {
        int w = wrappedSide(static_cast<int>(std::lround(quad.rect.w)));
        int h = wrappedSide(static_cast<int>(std::lround(quad.rect.h)));
        auto picture = sprites_.get(s.sprite, w, h, wait_);
        if (!picture.texture) return;  // drawn from the frame it is finished in
        if (picture.placeholder) tint = {1, 1, 1, tint.a};
        if (isPressedButton(o)) shrinkAboutCentre(quad, pressedScale);
        const Material& material = *o.get<Material>();
        drawWrapped(picture.texture, quad, material.textureOffset(Material::mainTexture), tint);
    } else {
        paintPicture(s.sprite, quad, tint, isPressedButton(o));
    }
    if (const Button* b = o.get<Button>();
        b && lockedButtonOver(o) == b && !b->lockedSprite.empty())
        paintLock(*b, spriteToWorld(s));
}

void ScenePainter::paintPicture(const std::string& asset, ScreenQuad quad, Color tint,
                                bool pressed) {
    int w = static_cast<int>(std::lround(quad.rect.w)),
        h = static_cast<int>(std::lround(quad.rect.h));
    fitToPicture(quad, w, h);
    if (pressed) shrinkAboutCentre(quad, pressedScale);
    forEachTile(asset, quad, w, h, Reach::OnScreen,
                [&](TileIndex tile, const SDL_FRect& dst, const SDL_FPoint& pivot) {
                    auto picture = sprites_.get(asset, w, h, wait_, tile);
                    if (!picture.texture) return;  // drawn from the frame it is finished in
                    Color t = picture.placeholder ? Color{1, 1, 1, tint.a} : tint;
                    copyTexture(picture.texture, nullptr, dst, quad.angle, &pivot, quad.mirrored,
                                t);
                });
}

// The locked picture over a button that is not interactable, drawn in full colour.
void ScenePainter::paintLock(const Button& b, const Mat4& buttonToWorld) {
    const Vec2 centre = b.lockedOffset + b.lockedShift, half = b.lockedSize / 2.f;
    ScreenQuad quad =
        placeRect(screenFrame(buttonToWorld, *camera_, screen_), centre - half, centre + half);
    if (!mayBeVisible(quad, screen_)) return;
    paintPicture(b.lockedSprite, quad, {1, 1, 1, 1}, false);
}

SDL_Texture* ScenePainter::textPicture(const TextLabel& label, const ScreenFrame& frame,
                                       int& lineHeight) {
    if (label.fontSize <= 0) return nullptr;
    lineHeight = static_cast<int>(std::lround(glm::length(frame.axisY) * label.fontSize));
    if (lineHeight < 1) return nullptr;
    return texts_.get(label.text, lineHeight, label.bold, label.align);
}

void ScenePainter::prepareText(const TextLabel& label) {
    int lineHeight = 0;
    textPicture(label, screenFrame(label.object().localToWorld(), *camera_, screen_), lineHeight);
}

void ScenePainter::paintText(const TextLabel& label) {
    const SceneObject& o = label.object();
    Color tint = withButtonState(o, clamped(label.color));
    if (tint.a <= 0) return;
    ScreenFrame frame = screenFrame(o.localToWorld(), *camera_, screen_);
    int lineHeight = 0;
    SDL_Texture* texture = textPicture(label, frame, lineHeight);
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // The picture's pixels are at the drawn size; back to local units for placing.
    Vec2 size = Vec2(w, h) * (label.fontSize / float(lineHeight));
    // A text the game sets while it runs stays inside its box, drawn smaller; the scene
    // check refuses a scene's own text that does not fit at its font.
    if (label.maxWidth > 0 && size.x > label.maxWidth) size *= label.maxWidth / size.x;
    float left = label.align == TextLabel::Align::Left    ? 0
                 : label.align == TextLabel::Align::Right ? -size.x
                                                          : -size.x / 2;
    ScreenQuad quad = placeRect(frame, {left, -size.y / 2}, {left + size.x, size.y / 2});
    if (mayBeVisible(quad, screen_)) drawQuad(texture, quad, tint);
}

int ScenePainter::particleSide(const ParticleEmitter& e) const {
    // One picture for every particle, at the largest size they take.
    float pixelsPerUnit = screen_.y / camera_->viewHeight();
    return static_cast<int>(std::lround(std::max(e.startSize, e.endSize) * pixelsPerUnit));
}

void ScenePainter::paintParticles(const ParticleEmitter& e) {
    if (e.particles().empty()) return;
    float pixelsPerUnit = screen_.y / camera_->viewHeight();
    SDL_Texture* texture = builtins_.softDot();
    bool placeholder = false;
    if (!e.sprite.empty()) {
        int side = particleSide(e);
        auto picture = sprites_.get(e.sprite, side, side, wait_);
        if (!picture.texture) return;  // drawn from the frame it is finished in
        texture = picture.texture;
        placeholder = picture.placeholder;
    }
    for (const ParticleEmitter::Particle& p : e.particles()) {
        float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1;
        Color tint = clamped(mix(e.startColor, e.endColor, t));
        if (placeholder) tint = {1, 1, 1, tint.a};
        float side = (e.startSize + (e.endSize - e.startSize) * t) * pixelsPerUnit;
        Vec3 at = camera_->worldToScreen(p.position, screen_);
        ScreenQuad quad{{at.x - side / 2, at.y - side / 2, side, side}, 0, false};
        if (tint.a > 0 && mayBeVisible(quad, screen_)) drawQuad(texture, quad, tint);
    }
}

void ScenePainter::paintSlider(const Slider& s) {
    ScreenFrame frame = screenFrame(s.object().localToWorld(), *camera_, screen_);
    float range = s.maxValue - s.minValue;
    float filled = range != 0 ? std::clamp((s.value - s.minValue) / range, 0.f, 1.f) : 0;
    Vec2 half = s.size * 0.5f;
    float fillEnd = -half.x + filled * s.size.x;
    drawQuad(builtins_.white(), placeRect(frame, -half, half), sliderTrack);
    if (filled > 0)
        drawQuad(builtins_.white(), placeRect(frame, -half, {fillEnd, half.y}), sliderFill);
    float knob = s.size.y * knobPerTrackHeight / 2;
    drawQuad(builtins_.disk(), placeRect(frame, {fillEnd - knob, -knob}, {fillEnd + knob, knob}),
             sliderKnob);
}

void ScenePainter::drawQuad(SDL_Texture* texture, const ScreenQuad& quad, Color tint) {
    // An upright solid rectangle is filled, far cheaper than stretching the
    // white square over it; opaque, it overwrites what is under it.
    if (texture == builtins_.white() && std::fmod(quad.angle, 360.0) == 0) {
        SDL_Color color = toColor(tint, tint.a);
        commands_.fill(quad.rect, color, color.a != 255);
        return;
    }
    copyTexture(texture, nullptr, quad.rect, quad.angle, nullptr, quad.mirrored, tint);
}

void ScenePainter::copyTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                               double angle, const SDL_FPoint* pivot, bool mirrored, Color tint) {
    SDL_Color color = toColor(tint, tint.a);
    if (turned_ && std::fmod(angle, 360.0) != 0) {
        // A turned copy is named by its source's address, which a new texture
        // can take once the source is gone.
        std::uint64_t sourcesDropped = sprites_.texturesDropped() + texts_.texturesDropped();
        if (sourcesDropped != sourcesDropped_) turned_->clear();
        sourcesDropped_ = sourcesDropped;
        if (auto placed = turned_->get(texture, src, dst, angle, pivot, mirrored)) {
            if (placed->texture)
                commands_.copy(placed->texture, nullptr, placed->target, 0, nullptr, false, color);
            else
                commands_.copy(texture, src, dst, 0, nullptr, mirrored, color);
            return;
        }
    }
    commands_.copy(texture, src, dst, angle, pivot, mirrored, color);
}

void ScenePainter::drawWrapped(SDL_Texture* texture, const ScreenQuad& quad, Vec2 offset,
                               Color tint) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The offset moves where the texture is read: x along its width, y up its
    // height, so down the picture's rows it runs the other way.
    Span columns[2], rows[2];
    int nc = wrappedSpans(offset.x, columns), nr = wrappedSpans(-offset.y, rows);
    // A picture made at the drawn size is drawn in runs of whole pixels, each
    // copied at its own size, so the runs meet exactly and nothing is resampled.
    ScreenQuad placed = quad;
    fitToPicture(placed, tw, th);
    const SDL_FRect& r = placed.rect;
    const bool exact = r.w == tw && r.h == th;
    for (int i = 0; i < nc; ++i) {
        for (int j = 0; j < nr; ++j) {
            const Span& c = columns[i];
            const Span& row = rows[j];
            int sx0 = std::lround(c.src0 * tw), sx1 = std::lround(c.src1 * tw);
            int sy0 = std::lround(row.src0 * th), sy1 = std::lround(row.src1 * th);
            if (sx1 <= sx0 || sy1 <= sy0) continue;
            SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            float x = c.dst0 * r.w, w = (c.dst1 - c.dst0) * r.w;
            float y = row.dst0 * r.h, h = (row.dst1 - row.dst0) * r.h;
            if (exact) {
                // The run that starts the texture ends the picture, and the other way round.
                x = static_cast<float>(sx0 > 0 ? 0 : tw - sx1), w = static_cast<float>(src.w);
                y = static_cast<float>(sy0 > 0 ? 0 : th - sy1), h = static_cast<float>(src.h);
            }
            if (quad.mirrored) x = r.w - x - w;
            SDL_FRect dst{r.x + x, r.y + y, w, h};
            SDL_FPoint pivot{r.w / 2 - x, r.h / 2 - y};
            copyTexture(texture, &src, dst, placed.angle, &pivot, placed.mirrored, tint);
        }
    }
}

}  // namespace eng
