#include "engine/render/scene_painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/controls.hpp"

namespace eng {

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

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

// A picture made for the size it is drawn at is drawn at its own whole-pixel
// size, about the same centre, so SDL copies it instead of resampling it.
void fitToPicture(ScreenQuad& quad, SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_FRect& r = quad.rect;
    if (std::abs(w - r.w) > 0.5f || std::abs(h - r.h) > 0.5f) return;
    r.x += (r.w - w) / 2;
    r.y += (r.h - h) / 2;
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
    : renderer_(renderer),
      builtins_(renderer),
      sprites_(renderer, builtins_.placeholder()),
      texts_(renderer) {}

void ScenePainter::beginPaint(const Camera& camera, Vec2 screenSize) {
    camera_ = &camera;
    screen_ = screenSize;
}

void ScenePainter::paint(const SceneTree& tree, const Camera& camera, Vec2 screenSize,
                         SpriteCache::Wait wait) {
    sprites_.beginFrame();
    texts_.beginFrame();
    Color bg = clamped(camera.background);
    // Filled, not cleared: in a window the picture is a viewport of the output.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);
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
        for (const Sprite* s : o.getAll<Sprite>()) prepareSprite(*s);
        for (const ParticleEmitter* e : o.getAll<ParticleEmitter>()) prepareParticles(*e);
    });
}

void ScenePainter::prepareDrawn(const SceneTree& tree, const Camera& camera, Vec2 screenSize) {
    beginPaint(camera, screenSize);
    std::vector<DrawItem> items = collectDrawItems(tree, camera);
    for (const DrawItem& item : items) {
        if (item.kind == DrawItem::Kind::Sprite)
            prepareSprite(static_cast<const Sprite&>(*item.part));
        if (item.kind == DrawItem::Kind::Particles)
            prepareParticles(static_cast<const ParticleEmitter&>(*item.part));
    }
    // The texts are made on this thread while the pictures are made on the others.
    for (const DrawItem& item : items)
        if (item.kind == DrawItem::Kind::Text)
            prepareText(static_cast<const TextLabel&>(*item.part));
}

void ScenePainter::prepareSprite(const Sprite& s) {
    if (s.sprite.empty()) return;
    if (auto quad = placeSprite(s))
        sprites_.prepare(s.sprite, static_cast<int>(std::lround(quad->rect.w)),
                         static_cast<int>(std::lround(quad->rect.h)));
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

    SDL_Texture* texture = builtins_.white();
    if (!s.sprite.empty()) {
        auto picture = sprites_.get(s.sprite, static_cast<int>(std::lround(quad.rect.w)),
                                    static_cast<int>(std::lround(quad.rect.h)), wait_);
        if (!picture.texture) return;  // drawn from the frame it is finished in
        texture = picture.texture;
        if (picture.placeholder)
            tint = {1, 1, 1, tint.a};
        else if (!picture.standIn)
            fitToPicture(quad, texture);
    }
    if (isPressedButton(o)) shrinkAboutCentre(quad, pressedScale);
    Material* material = o.get<Material>();
    if (material && material->enabled())
        drawWrapped(texture, quad, material->textureOffset(Material::mainTexture), tint);
    else
        drawQuad(texture, quad, tint);
    if (const Button* b = o.get<Button>();
        b && lockedButtonOver(o) == b && !b->lockedSprite.empty())
        paintLock(*b, spriteToWorld(s));
}

// The locked picture over a button that is not interactable, drawn in full colour.
void ScenePainter::paintLock(const Button& b, const Mat4& buttonToWorld) {
    const Vec2 centre = b.lockedOffset + b.lockedShift, half = b.lockedSize / 2.f;
    ScreenQuad quad =
        placeRect(screenFrame(buttonToWorld, *camera_, screen_), centre - half, centre + half);
    if (!mayBeVisible(quad, screen_)) return;
    auto picture = sprites_.get(b.lockedSprite, static_cast<int>(std::lround(quad.rect.w)),
                                static_cast<int>(std::lround(quad.rect.h)), wait_);
    if (!picture.texture) return;  // drawn from the frame it is finished in
    if (!picture.placeholder && !picture.standIn) fitToPicture(quad, picture.texture);
    drawQuad(picture.texture, quad, {1, 1, 1, 1});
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
        Uint8 alpha = toByte(tint.a);
        SDL_SetRenderDrawBlendMode(renderer_,
                                   alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, toByte(tint.r), toByte(tint.g), toByte(tint.b), alpha);
        SDL_RenderFillRectF(renderer_, &quad.rect);
        return;
    }
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    SDL_RenderCopyExF(renderer_, texture, nullptr, &quad.rect, quad.angle, nullptr,
                      quad.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void ScenePainter::drawWrapped(SDL_Texture* texture, const ScreenQuad& quad, Vec2 offset,
                               Color tint) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    // The offset moves where the texture is read: x along its width, y up its
    // height, so down the picture's rows it runs the other way.
    Span columns[2], rows[2];
    int nc = wrappedSpans(offset.x, columns), nr = wrappedSpans(-offset.y, rows);
    const SDL_FRect& r = quad.rect;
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
            if (quad.mirrored) x = r.w - x - w;
            SDL_FRect dst{r.x + x, r.y + y, w, h};
            SDL_FPoint pivot{r.w / 2 - x, r.h / 2 - y};
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, quad.angle, &pivot,
                              quad.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

}  // namespace eng
