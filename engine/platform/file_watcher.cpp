#include "engine/platform/file_watcher.hpp"

#include <algorithm>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>
#define LM_INOTIFY 1
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr auto pollPeriod = std::chrono::milliseconds(250);
}

FileWatcher::FileWatcher() {
#ifdef LM_INOTIFY
    notifications_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#endif
}

FileWatcher::~FileWatcher() {
#ifdef LM_INOTIFY
    if (notifications_ >= 0) close(notifications_);
#endif
}

FileWatcher::Seen FileWatcher::look(const fs::path& file) {
    std::error_code ec;
    Seen seen;
    seen.time = fs::last_write_time(file, ec);
    if (ec) return {};
    seen.size = fs::file_size(file, ec);
    seen.exists = !ec;
    return seen;
}

void FileWatcher::watch(const std::vector<fs::path>& files) {
    files_.clear();
    for (const fs::path& f : files) files_[f.lexically_normal()] = look(f);
#ifdef LM_INOTIFY
    if (notifications_ < 0) return;
    for (auto& [descriptor, folder] : folders_) inotify_rm_watch(notifications_, descriptor);
    folders_.clear();
    std::set<fs::path> folders;
    for (auto& [file, seen] : files_) folders.insert(file.parent_path());
    for (const fs::path& folder : folders) {
        int descriptor =
            inotify_add_watch(notifications_, (folder.empty() ? fs::path(".") : folder).c_str(),
                              IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE);
        if (descriptor >= 0) folders_[descriptor] = folder;
    }
#endif
}

std::vector<fs::path> FileWatcher::changes() {
    return notified() ? notifiedChanges() : polledChanges();
}

std::vector<fs::path> FileWatcher::notifiedChanges() {
    std::vector<fs::path> changed;
#ifdef LM_INOTIFY
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        ssize_t got = read(notifications_, buffer, sizeof buffer);
        if (got <= 0) break;
        for (char* at = buffer; at < buffer + got;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            auto folder = folders_.find(event->wd);
            if (folder == folders_.end() || event->len == 0) continue;
            fs::path file = (folder->second / event->name).lexically_normal();
            if (files_.count(file) &&
                std::find(changed.begin(), changed.end(), file) == changed.end())
                changed.push_back(file);
        }
    }
    for (const fs::path& file : changed) files_[file] = look(file);
#endif
    return changed;
}

std::vector<fs::path> FileWatcher::polledChanges() {
    std::vector<fs::path> changed;
    auto now = std::chrono::steady_clock::now();
    if (now < nextPoll_) return changed;
    nextPoll_ = now + pollPeriod;
    for (auto& [file, seen] : files_) {
        Seen current = look(file);
        if (current == seen) continue;
        seen = current;
        changed.push_back(file);
    }
    return changed;
}

}  // namespace eng
