#include "engine/render/picture_source.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "engine/core/asset_path.hpp"

namespace eng {

namespace {

// The largest side the rasteriser is asked for.
constexpr int maxRasterSide = 4096;

bool readWholeFile(const std::filesystem::path& file, std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return false;
    std::size_t size = 0;
    void* data = SDL_LoadFile_RW(rw, &size, 1);
    if (!data) return false;
    bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    return true;
}

SdlPtr<SDL_Surface> inDrawingFormat(SdlPtr<SDL_Surface> s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    return SdlPtr<SDL_Surface>(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// The picture resampled (bilinear) to exactly w x h.
SdlPtr<SDL_Surface> resized(SdlPtr<SDL_Surface> s, int w, int h) {
    if (s->w == w && s->h == h) return s;
    SdlPtr<SDL_Surface> out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format));
    if (!out || SDL_SoftStretchLinear(s.get(), nullptr, out.get(), nullptr) != 0) return s;
    return out;
}

// The size to ask the rasteriser for so that its picture, at its own
// proportions, covers width x height (0 for the side it works out itself);
// when covering would pass the largest side, the drawn size itself.
void coverRequest(float aspect, int width, int height, int& w, int& h) {
    if (width > aspect * height) {
        w = width, h = 0;
        if (width / aspect > maxRasterSide) h = height;
    } else {
        w = 0, h = height;
        if (height * aspect > maxRasterSide) w = width;
    }
}

SdlPtr<SDL_Surface> rasterise(const PictureSource& source, int width, int height,
                              std::string& error) {
    int w = 0, h = 0;
    coverRequest(source.survey.width / source.survey.height, width, height, w, h);
    SDL_RWops* src = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SdlPtr<SDL_Surface> s(src ? IMG_LoadSizedSVG_RW(src, w, h) : nullptr);
    if (src) SDL_RWclose(src);
    if (!s || s->w <= 0 || s->h <= 0) {
        error = "is not an SVG picture that can be drawn";
        return nullptr;
    }
    return inDrawingFormat(resized(std::move(s), width, height));
}

}  // namespace

bool isSvgAsset(const std::string& asset) {
    if (asset.size() < 4) return false;
    std::string ext = asset.substr(asset.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

std::uint64_t digestOf(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::shared_ptr<const PictureSource> readPictureSource(const std::filesystem::path& root,
                                                       const std::string& asset) {
    auto source = std::make_shared<PictureSource>();
    source->svg = isSvgAsset(asset);
    std::string whyNot;
    std::optional<std::filesystem::path> file = resolveAssetPath(root, asset, whyNot);
    if (!file) {
        source->fault = "refused: not a path inside the content root";
    } else if (!readWholeFile(*file, source->bytes)) {
        source->fault = source->svg ? "not found in content root \"" + root.string() + "\""
                                    : std::string("cannot be loaded: ") + SDL_GetError();
    } else if (source->svg) {
        source->survey = surveySvg(source->bytes);
        source->fault = source->survey.fault;
    }
    source->digest = digestOf(source->bytes);
    return source;
}

SdlPtr<SDL_Surface> makePicture(const PictureSource& source, int width, int height,
                                std::string& error) {
    if (source.svg) return rasterise(source, width, height, error);
    SDL_RWops* src = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SdlPtr<SDL_Surface> s(src ? IMG_Load_RW(src, 1) : nullptr);
    if (!s) error = std::string("cannot be loaded: ") + IMG_GetError();
    return inDrawingFormat(std::move(s));
}

}  // namespace eng
