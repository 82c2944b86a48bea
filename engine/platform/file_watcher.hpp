#pragma once
// Tells which of a set of files changed on disk: written, replaced (an editor
// that saves through a rename) or made anew. On Linux the kernel tells of it
// (inotify, on the files' folders), so asking costs one read that finds
// nothing; elsewhere the files' times and sizes are compared, at most four
// times a second.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace eng {

class FileWatcher {
  public:
    FileWatcher();
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Watches these files from now on, in place of those watched before. A file
    // missing now is told of when it appears.
    void watch(const std::vector<std::filesystem::path>& files);
    // The watched files that changed since the last call, each once.
    std::vector<std::filesystem::path> changes();
    // Whether the kernel tells of changes (else they are polled).
    bool notified() const { return notifications_ >= 0; }

  private:
    struct Seen {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Seen&) const = default;
    };
    static Seen look(const std::filesystem::path& file);
    std::vector<std::filesystem::path> notifiedChanges();
    std::vector<std::filesystem::path> polledChanges();

    int notifications_ = -1;                        // the inotify descriptor, or -1
    std::map<int, std::filesystem::path> folders_;  // watch descriptor -> folder
    std::map<std::filesystem::path, Seen> files_;   // what each file looked like
    std::chrono::steady_clock::time_point nextPoll_{};
};

}  // namespace eng
