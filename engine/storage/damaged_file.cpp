#include "engine/storage/damaged_file.hpp"

#include <chrono>
#include <ctime>
#include <string>

namespace eng {
namespace {

namespace fs = std::filesystem;

// SQLite keeps these beside a database; a stale one must not meet the fresh file.
constexpr const char* journalSuffixes[] = {"-wal", "-shm", "-journal"};

// Like 20240131T235959Z: sortable, and free of characters some file systems refuse.
std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path freeName(const std::string& base) {
    std::error_code error;
    fs::path name = base;
    for (int n = 2; fs::exists(name, error); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::optional<fs::path> moveAsideDamaged(const fs::path& file) {
    const fs::path target = freeName(file.string() + ".damaged-" + utcTimestamp());
    std::error_code error;
    fs::rename(file, target, error);
    if (error) return std::nullopt;
    for (const char* suffix : journalSuffixes) {
        const fs::path journal = file.string() + suffix;
        if (!fs::exists(journal, error)) continue;
        fs::rename(journal, target.string() + suffix, error);
        if (error) fs::remove(journal, error);  // better lost than replayed into the fresh file
    }
    return target;
}

}  // namespace eng
