#include "app/dev_tools.hpp"

#include <imgui.h>

#include <optional>

#include "engine/inspect/imgui_overlay.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/inspect/inspector_panels.hpp"
#include "engine/inspect/live_reload.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/world.hpp"

namespace app {

namespace {

class SessionTools final : public DevTools {
  public:
    SessionTools(const DevToolsSetup& setup, eng::World& world, eng::SceneLoader& loader,
                 std::vector<eng::SceneListEntry> scenes, eng::Renderer* renderer)
        : world_(world), renderer_(renderer) {
        if (setup.watch) reload_.emplace(world, loader, std::move(scenes), renderer);
        setOpen(setup.inspect);
    }

    bool takeEvent(const SDL_Event& event) override {
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12 &&
            !event.key.repeat) {
            setOpen(!overlay_);
            return true;
        }
        return overlay_ && overlay_->processEvent(event);
    }

    bool beforeFrame(float seconds) override {
        if (reload_) reload_->poll();
        if (!overlay_) return true;
        if (reload_) inspector_->reloadFault = reload_->fault();
        pointer_ = world_.input.pointerPosition();
        bool down = world_.input.pointerDown();
        overlay_->beginFrame(seconds, pointer_, down);
        // A tap on the game while taps pick selects what it would have pressed;
        // the press itself is the inspector layer's (takesPress).
        if (down && !wasDown_ && !overlay_->wantsPointer() && inspector_->pickTaps)
            inspector_->pick(pointer_);
        wasDown_ = down;
        return inspector_->takeFrame();
    }

    void afterFrame() override {
        if (!overlay_) return;
        eng::drawInspectorPanels(*inspector_, renderer_->logicalSize(), pointer_);
        overlay_->endFrame();
    }

    void setOpen(bool open) override {
        if (open == bool(overlay_) || !renderer_) return;
        // Closed, nothing of the inspector is left: not even a sink of the log.
        if (open) {
            overlay_ = std::make_unique<eng::ImGuiOverlay>(*renderer_, renderer_->window());
            inspector_.emplace(world_);
            inspector_->setClipboard(
                [](const std::string& text) { ImGui::SetClipboardText(text.c_str()); });
            // The topmost layer of the pointer's routing: a press on the
            // inspector's window is its own, and while taps pick, every press is.
            world_.input.addLayer(inspector_->layer(), nullptr, [this] {
                return overlay_ && (overlay_->wantsPointer() || inspector_->pickTaps);
            });
        } else {
            world_.input.removeLayer(inspector_->layer());
            inspector_.reset();
            overlay_.reset();
        }
        wasDown_ = world_.input.pointerDown();
    }

    eng::Inspector* inspector() override { return inspector_ ? &*inspector_ : nullptr; }

  private:
    eng::World& world_;
    eng::Renderer* renderer_;
    std::optional<eng::Inspector> inspector_;  // while open
    std::optional<eng::LiveReload> reload_;
    std::unique_ptr<eng::ImGuiOverlay> overlay_;
    eng::Vec2 pointer_{0, 0};
    bool wasDown_ = false;
};

}  // namespace

std::unique_ptr<DevTools> DevTools::open(const DevToolsSetup& setup, eng::World& world,
                                         eng::SceneLoader& loader,
                                         std::vector<eng::SceneListEntry> scenes,
                                         eng::Renderer* renderer) {
    bool window = renderer && renderer->window();
    if (!window && !setup.inspect && !setup.watch) return nullptr;
    return std::make_unique<SessionTools>(setup, world, loader, std::move(scenes), renderer);
}

}  // namespace app
