/*
 * Asks fontconfig for the closest installed font and returns its file path, loading a
 * configuration for each call and destroying it before returning.
 */
#include "engine/render/system_font.hpp"

#include <fontconfig/fontconfig.h>

namespace eng {

std::string findSystemFont(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    if (FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
        // Both substitutions must come before FcFontMatch, which relies on them for a correct
        // match.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
            FcChar8* path = nullptr;
            // path points into match, so it is copied before match is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace eng
