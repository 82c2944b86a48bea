#include "app/web/browser_storage.hpp"

#include <emscripten.h>

#include "engine/core/log.hpp"

namespace app {

namespace {

// Resolves to the empty text, or to why the folder is not kept.
EM_ASYNC_JS(char*, keepFolder, (const char* folder), {
    const why = await Module.keepFolder(UTF8ToString(folder));
    const size = lengthBytesUTF8(why) + 1;
    const text = _malloc(size);
    stringToUTF8(why, text, size);
    return text;
});

EM_JS(void, saveKeptFolders, (), { Module.saveKeptFolders(); });

}  // namespace

bool keepInBrowserStorage(const std::filesystem::path& folder) {
    char* why = keepFolder(folder.c_str());
    std::string reason = why ? why : "no answer";
    std::free(why);
    if (reason.empty()) return true;
    eng::log::warning("settings: the browser keeps nothing in " + folder.string() + " (" + reason +
                      "); progress lasts until the page is closed");
    return false;
}

void saveBrowserStorage() { saveKeptFolders(); }

}  // namespace app
