#include "engine/render/renderer_kind.hpp"

#include <string_view>

namespace eng {

bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::string_view(info.name) == "software";
}

}  // namespace eng
