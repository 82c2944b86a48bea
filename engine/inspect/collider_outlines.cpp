#include "engine/inspect/collider_outlines.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

constexpr ImU32 solidColour = IM_COL32(80, 255, 120, 230);
constexpr ImU32 triggerColour = IM_COL32(255, 200, 40, 230);
constexpr ImU32 offColour = IM_COL32(160, 160, 160, 140);

struct Projection {
    const Camera& camera;
    Vec2 logical;
    const PictureToDisplay& toDisplay;
    ImVec2 operator()(const SceneObject& o, Vec2 local) const {
        Vec4 world = o.localToWorld() * Vec4(local.x, local.y, 0, 1);
        Vec3 screen = camera.worldToScreen(Vec3(world), logical);
        Vec2 p = toDisplay(Vec2(screen.x, screen.y));
        return ImVec2(p.x, p.y);
    }
};

ImU32 colourOf(const Collider& c) {
    return !c.enabled() ? offColour : c.isTrigger ? triggerColour : solidColour;
}

void outline(ImDrawList& draw, const Projection& at, const Collider& c) {
    const SceneObject& o = c.object();
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        Vec3 scale = o.lossyScale();
        ImVec2 centre = at(o, circle->offset);
        ImVec2 edge = at(o, circle->offset + Vec2(circle->radius * std::max(scale.x, scale.y) /
                                                      std::max(std::abs(scale.x), 1e-6f),
                                                  0));
        float r = std::hypot(edge.x - centre.x, edge.y - centre.y);
        draw.AddCircle(centre, r, colourOf(c), 32, 2);
        return;
    }
    Vec2 centre, half;
    if (auto* box = dynamic_cast<const Collider2D*>(&c)) {
        centre = box->offset;
        half = box->size * 0.5f;
    } else if (auto* box3 = dynamic_cast<const Collider3D*>(&c)) {
        centre = Vec2(box3->center);
        half = Vec2(box3->size) * 0.5f;
    }
    ImVec2 corners[4] = {
        at(o, centre + Vec2(-half.x, -half.y)), at(o, centre + Vec2(half.x, -half.y)),
        at(o, centre + Vec2(half.x, half.y)), at(o, centre + Vec2(-half.x, half.y))};
    draw.AddPolyline(corners, 4, colourOf(c), ImDrawFlags_Closed, 2);
}

}  // namespace

void drawColliderOutlines(const SceneTree& tree, Vec2 logicalSize,
                          const PictureToDisplay& toDisplay,
                          const std::vector<SceneObject*>& hitOrder) {
    const Camera* camera = tree.mainCamera();
    if (!camera) return;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    Projection at{*camera, logicalSize, toDisplay};
    tree.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        for (const Collider* c : o.getAll<Collider>()) outline(draw, at, *c);
    });
    for (std::size_t i = 0; i < hitOrder.size(); ++i) {
        ImVec2 p = at(*hitOrder[i], Vec2(0, 0));
        std::string label = std::to_string(i + 1) + " " + hitOrder[i]->name;
        ImVec2 size = ImGui::CalcTextSize(label.c_str());
        float y = p.y + i * (size.y + 2);
        draw.AddRectFilled(ImVec2(p.x - 2, y - 1), ImVec2(p.x + size.x + 2, y + size.y + 1),
                           IM_COL32(0, 0, 0, 190));
        draw.AddText(ImVec2(p.x, y), IM_COL32(255, 255, 255, 255), label.c_str());
    }
}

}  // namespace eng
