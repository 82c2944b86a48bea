#include "engine/render/system_font.hpp"

#ifndef LM_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace eng {

std::string findSystemFont(const std::string& pattern) {
#ifdef LM_NO_FONTCONFIG
    // A platform without system fonts (the browser) draws in the packaged font only.
    return {};
#else
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    if (FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    return file;
#endif
}

}  // namespace eng
