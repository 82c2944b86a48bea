#include "engine/render/picture_source.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "engine/core/assets.hpp"
#include "engine/render/svg_framing.hpp"

namespace eng {

namespace {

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

using SharedSurface = std::shared_ptr<SDL_Surface>;

SharedSurface shared(SdlPtr<SDL_Surface> s) { return SharedSurface(s.release(), SDL_FreeSurface); }

// A 32-bit RGBA picture (what the rasteriser and most PNGs give) turned into
// ARGB8888 where it lies: red and blue swap places in each pixel, and a
// surface of the new format is laid over the same pixels.
SharedSurface relabelledAsArgb(SdlPtr<SDL_Surface> rgba) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(rgba->pixels, rgba->w, rgba->h, 32,
                                                           rgba->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return nullptr;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            Uint32 v = row[x];
            row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        }
    }
    // The new surface holds the old one, the owner of the pixels, and frees it after itself.
    argb->userdata = rgba.release();
    return SharedSurface(argb, [](SDL_Surface* s) {
        SDL_Surface* owner = static_cast<SDL_Surface*>(s->userdata);
        SDL_FreeSurface(s);
        SDL_FreeSurface(owner);
    });
}

SharedSurface inDrawingFormat(SdlPtr<SDL_Surface> s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return shared(std::move(s));
    if (s->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(s.get()))
        return relabelledAsArgb(std::move(s));
    return shared(
        SdlPtr<SDL_Surface>(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0)));
}

}  // namespace

namespace {
// The extension of an asset path in lower case, dot included; "" for none.
std::string extensionOf(const std::string& asset) {
    std::string ext = std::filesystem::path(asset).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext;
}
}  // namespace

bool isSvgAsset(const std::string& asset) { return extensionOf(asset) == ".svg"; }

bool isPictureAsset(const std::string& asset) {
    static const char* const pictures[] = {".svg", ".png", ".jpg", ".jpeg", ".bmp"};
    std::string ext = extensionOf(asset);
    return std::find(std::begin(pictures), std::end(pictures), ext) != std::end(pictures);
}

bool isOpaque(const SDL_Surface& picture) {
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < picture.w; ++x) all &= row[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

std::uint64_t digestOf(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::shared_ptr<const PictureSource> readPictureSource(const std::string& asset) {
    auto source = std::make_shared<PictureSource>();
    source->svg = isSvgAsset(asset);
    std::string whyNot;
    std::optional<std::filesystem::path> file = assets::resolve(asset, whyNot);
    if (!file) {
        source->fault = "refused: not a path inside the content root";
    } else if (!readWholeFile(*file, source->bytes)) {
        source->fault = source->svg
                            ? "not found in content root \"" + assets::root().string() + "\""
                            : std::string("cannot be loaded: ") + SDL_GetError();
    } else if (source->svg) {
        source->survey = surveySvg(source->bytes);
        source->fault = source->survey.fault;
    }
    return source;
}

std::string svgTextFor(const PictureSource& source, int width, int height, PicturePart part) {
    if (part.w <= 0 || part.h <= 0) part = {0, 0, width, height};
    return svgShowing(source.bytes, source.survey, width, height, part);
}

std::shared_ptr<SDL_Surface> rasteriseSvg(std::string_view text, int w, int h, std::string& error) {
    SDL_RWops* src = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SdlPtr<SDL_Surface> s(src ? IMG_LoadSizedSVG_RW(src, w, h) : nullptr);
    if (src) SDL_RWclose(src);
    if (!s || s->w != w || s->h != h) {
        error = "is not an SVG picture that can be drawn";
        return nullptr;
    }
    return inDrawingFormat(std::move(s));
}

std::shared_ptr<SDL_Surface> loadBitmap(const PictureSource& source, std::string& error) {
    SDL_RWops* src = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SdlPtr<SDL_Surface> s(src ? IMG_Load_RW(src, 1) : nullptr);
    if (!s) error = std::string("cannot be loaded: ") + IMG_GetError();
    return inDrawingFormat(std::move(s));
}

}  // namespace eng
