#include "engine/inspect/imgui_overlay.hpp"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace eng {

ImGuiOverlay::ImGuiOverlay(Renderer& renderer, SDL_Window* window)
    : renderer_(renderer), window_(window), context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are not written into the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1;  // the game does not show through
    if (window_) ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_.sdlRenderer());
    renderer_.setOverlay(this);
}

ImGuiOverlay::~ImGuiOverlay() {
    renderer_.setOverlay(nullptr);
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDLRenderer_Shutdown();
    if (window_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool ImGuiOverlay::processEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    ImGuiIO& io = ImGui::GetIO();
    bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    return key && io.WantCaptureKeyboard;
}

void ImGuiOverlay::beginFrame(float seconds, Vec2 pointer, bool down) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_NewFrame();
    if (window_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        Vec2 size = renderer_.logicalSize();
        io.DisplaySize = ImVec2(size.x, size.y);
        io.DeltaTime = seconds > 0 ? seconds : 1.f / 60;
        io.MousePos = ImVec2(pointer.x, pointer.y);
        io.MouseDown[0] = down;
    }
    ImGui::NewFrame();
    framed_ = false;
}

void ImGuiOverlay::endFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    framed_ = true;
}

bool ImGuiOverlay::wantsPointer() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiOverlay::paint(SDL_Renderer*) {
    if (!framed_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace eng
