#include "engine/storage/settings_store.hpp"

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/storage/damaged_file.hpp"
#include "engine/storage/settings_changes.hpp"
#include "engine/storage/settings_file.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Opens file for writing, creating its folder first.
OpenedSettingsFile openWriter(const fs::path& file) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        return {nullptr, SettingsFile::Failure::Unavailable,
                "cannot create the folder " + file.parent_path().string() + ": " + error.message()};
    return SettingsFile::openForWriting(file.string());
}

}  // namespace

// The file as far as it can be used, and the writes it has not yet taken.
struct SettingsState {
    fs::path file;
    std::unique_ptr<SettingsFile> writer;  // while the file takes writes
    std::unique_ptr<SettingsFile> reader;  // the checked file, read-only, while there is no writer
    bool mayWrite = false;                 // a file that was never checked is never written
    bool readable = false;                 // the file was found, and checked sound
    SettingsChanges pending;     // uncommitted, or not stored because the file refused them
    int groups = 0;              // groups alive
    bool persistAsked = false;   // persist() was called inside the outermost group
    bool commitFailing = false;  // the last commit failed, and said so
    std::uint64_t changes = 0;   // writes taken, for readers that keep a copy
    std::function<void()> committed;

    std::optional<int> read(std::string_view key) const;
    std::optional<std::string> connectWriter();
    void store();
};

std::optional<int> SettingsState::read(std::string_view key) const {
    if (const auto changed = pending.lookup(key)) return *changed;
    if (writer) return writer->read(key);
    if (reader) return reader->read(key);
    return std::nullopt;
}

// Opens the writer in place of the reader; gives why when it cannot. SQLite
// shares one index of the log among the connections of a process to a file,
// and a reader would have it read-only: so the reader closes first, and comes
// back when the writer cannot open.
std::optional<std::string> SettingsState::connectWriter() {
    reader.reset();
    OpenedSettingsFile writable = openWriter(file);
    if (writable.file) {
        writer = std::move(writable.file);
        return std::nullopt;
    }
    if (readable) reader = SettingsFile::openForReading(file.string()).file;
    return writable.reason;
}

// Commits the pending writes, first trying again to open a file that could
// not be written, so that writes resume as soon as it takes them. Writes the
// file refuses stay pending, and the next persist tries them again.
void SettingsState::store() {
    if (pending.empty()) return;
    if (!writer && mayWrite) connectWriter();
    if (!writer) return;  // said when the store opened
    const std::optional<std::string> failure = writer->commit(pending);
    if (!failure) {
        pending.clear();
        commitFailing = false;
        if (committed) committed();
        return;
    }
    if (commitFailing) return;  // one line per run of failures
    commitFailing = true;
    log::warning("settings: cannot commit to " + file.string() + " (" + *failure +
                 "); not stored: " + pending.describe() +
                 "; kept in memory and tried again at the next persist");
}

namespace {

// For a file the store will not write for the rest of the run.
void warnInMemoryForThisRun(const std::string& what) {
    log::warning("settings: " + what + "; keeping settings in memory for this run");
}

std::unique_ptr<SettingsState> openState(const fs::path& given) {
    auto state = std::make_unique<SettingsState>();
    // Absolute, so SQLite never reads a name beginning with "file:" as a URI with options.
    std::error_code error;
    state->file = fs::absolute(given, error);
    if (error) {
        state->file = given;
        warnInMemoryForThisRun("cannot locate " + given.string() + ": " + error.message());
        return state;
    }
    const std::string name = state->file.string();

    const bool exists = fs::exists(state->file, error);
    if (error) {
        warnInMemoryForThisRun("cannot open " + name + ": " + error.message());
        return state;
    }
    if (exists) {
        OpenedSettingsFile found = SettingsFile::openForReading(name);
        if (found.failure == SettingsFile::Failure::Damaged) {
            const std::optional<fs::path> moved = moveAsideDamaged(state->file);
            if (!moved) {
                warnInMemoryForThisRun(name + " is damaged (" + found.reason +
                                       ") and cannot be moved aside");
                return state;
            }
            log::warning("settings: " + name + " was damaged (" + found.reason + "); moved it to " +
                         moved->string() + " and started on defaults");
        } else if (!found.file) {
            warnInMemoryForThisRun("cannot open " + name + ": " + found.reason);
            return state;
        }
        state->readable = found.file != nullptr;
        state->reader = std::move(found.file);
    }
    state->mayWrite = true;

    const std::optional<std::string> unwritable = state->connectWriter();
    if (!unwritable) return state;
    if (state->reader)
        log::warning("settings: " + name + " can be read but not written (" + *unwritable +
                     "); keeping this run's changes in memory until it can be written");
    else
        log::warning("settings: cannot open " + name + ": " + *unwritable +
                     "; keeping settings in memory until it can be written");
    return state;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& file) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(openState(file)));
}

fs::path SettingsStore::defaultFolder(const char* organisation, const char* application) {
    char* folder = SDL_GetPrefPath(organisation, application);
    if (!folder) {
        log::warning(std::string("settings: no preference folder (") + SDL_GetError() +
                     "); using the current folder");
        return ".";
    }
    fs::path path = folder;
    SDL_free(folder);
    return path;
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsState> state) : state_(std::move(state)) {}

SettingsStore::~SettingsStore() {
    state_->store();
    if (!state_->pending.empty())
        log::warning("settings: closing with changes that were not stored in " +
                     state_->file.string() + ": " + state_->pending.describe());
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    return state_->read(key).value_or(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const { return state_->read(key).has_value(); }

void SettingsStore::setInt(std::string_view key, int value) {
    state_->pending.set(key, value);
    ++state_->changes;
}

void SettingsStore::deleteKey(std::string_view key) {
    state_->pending.set(key, std::nullopt);
    ++state_->changes;
}

void SettingsStore::deleteAll() {
    state_->pending.eraseEverything();
    ++state_->changes;
}

std::uint64_t SettingsStore::changeCount() const { return state_->changes; }

void SettingsStore::persist() {
    if (state_->groups > 0)
        state_->persistAsked = true;
    else
        state_->store();
}

void SettingsStore::onCommitted(std::function<void()> callback) {
    state_->committed = std::move(callback);
}

SettingsStore::WriteGroup SettingsStore::groupWrites() {
    ++state_->groups;
    return WriteGroup(*this);
}

void SettingsStore::endGroup() {
    if (--state_->groups > 0 || !std::exchange(state_->persistAsked, false)) return;
    state_->store();
}

SettingsStore::WriteGroup::WriteGroup(WriteGroup&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)) {}

SettingsStore::WriteGroup& SettingsStore::WriteGroup::operator=(WriteGroup&& other) noexcept {
    if (this != &other) {
        end();
        store_ = std::exchange(other.store_, nullptr);
    }
    return *this;
}

SettingsStore::WriteGroup::~WriteGroup() { end(); }

void SettingsStore::WriteGroup::end() {
    if (store_) std::exchange(store_, nullptr)->endGroup();
}

}  // namespace eng
