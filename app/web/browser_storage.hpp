#pragma once
// The browser build keeps the settings folder in the page's storage
// (IndexedDB): its files are read back when the game starts and written again
// after each commit and when the page is hidden (web/page/page.js).
#include <filesystem>

namespace app {

// Mounts the page's stored copy of folder there, and waits until it is read
// back; false (said in the log) when the browser keeps nothing.
bool keepInBrowserStorage(const std::filesystem::path& folder);
// Starts writing every kept folder to the page's storage.
void saveBrowserStorage();

}  // namespace app
