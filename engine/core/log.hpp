#pragma once
// The engine's log. Every line goes to each registered sink, so tests and play
// scripts can read what the game wrote, and to stderr, but for debug lines,
// which reach stderr only when verbose.
#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view line)>;

// Writes one line exactly as given.
void write(Level level, std::string_view line);
inline void debug(std::string_view line) { write(Level::Debug, line); }
inline void info(std::string_view line) { write(Level::Info, line); }
inline void warning(std::string_view line) { write(Level::Warning, line); }
inline void error(std::string_view line) { write(Level::Error, line); }

// Adds a sink; returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);

// Whether lines are echoed to stderr (on by default).
void setEcho(bool on);
// Whether debug lines are echoed too (off by default; --verbose).
void setVerbose(bool on);

}  // namespace eng::log
