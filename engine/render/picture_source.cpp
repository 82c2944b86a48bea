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

// The picture resampled (bilinear) to exactly w x h; the picture itself when
// it cannot be.
SharedSurface resized(SharedSurface s, int w, int h) {
    if (!s || (s->w == w && s->h == h)) return s;
    SdlPtr<SDL_Surface> out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format));
    if (!out || SDL_SoftStretchLinear(s.get(), nullptr, out.get(), nullptr) != 0) return s;
    return shared(std::move(out));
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

SharedSurface rasterise(const PictureSource& source, int width, int height, std::string& error) {
    int w = 0, h = 0;
    coverRequest(source.survey.width / source.survey.height, width, height, w, h);
    SDL_RWops* src = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SdlPtr<SDL_Surface> s(src ? IMG_LoadSizedSVG_RW(src, w, h) : nullptr);
    if (src) SDL_RWclose(src);
    if (!s || s->w <= 0 || s->h <= 0) {
        error = "is not an SVG picture that can be drawn";
        return nullptr;
    }
    return resized(inDrawingFormat(std::move(s)), width, height);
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

std::shared_ptr<SDL_Surface> makePicture(const PictureSource& source, int width, int height,
                                         std::string& error) {
    if (source.svg) return rasterise(source, width, height, error);
    SDL_RWops* src = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SdlPtr<SDL_Surface> s(src ? IMG_Load_RW(src, 1) : nullptr);
    if (!s) error = std::string("cannot be loaded: ") + IMG_GetError();
    return inDrawingFormat(std::move(s));
}

}  // namespace eng
