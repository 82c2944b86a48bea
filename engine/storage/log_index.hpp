#pragma once
// The settings file's write-ahead log and the index of it beside the file
// (the "-wal" and "-shm" files SQLite keeps in WAL mode), read as the file
// format lays them out, for what the store must know before it lets SQLite
// read them.
#include <filesystem>

namespace eng {

// Whether the index beside file describes another generation of the log than
// the log on disk: its header is whole (both copies agree) but names other
// salts than the log's header, or frames the log no longer holds. A writer
// killed between starting the log anew and indexing it leaves this; only a
// writer can rebuild the index then, and a reader that may not (SQLite's
// readonly_shm) retries for about ten seconds before giving up. False when
// either file is missing or too short to say.
bool logIndexIsStale(const std::filesystem::path& file);

}  // namespace eng
