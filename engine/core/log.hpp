#pragma once
// The engine's log. Every line goes to each registered sink, so tests and play
// scripts can read what the game wrote, and to stderr, but for debug lines,
// which reach stderr only when verbose. On stderr a run of lines that differ
// only in their numbers (a diagnostic written every frame) is folded: the
// first is written, then, when the run ends, the last with how many followed
// it ("X1 :0.5 ... repeated 599 times"). Sinks get every line as written.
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
// Writes out a folded run that is still open (at the end of a run of the game).
void flush();

}  // namespace eng::log
