/*
 * Sends each line to stderr, subject to the echo and verbose switches, then to the registered
 * sinks, which those switches do not affect. Switches and sinks share one state, built on first
 * use.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <map>

namespace eng::log {
namespace {
struct State {
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool echo = true;
    bool verbose = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void write(Level level, std::string_view line) {
    State& s = state();
    if (s.echo && (level != Level::Debug || s.verbose)) {
        const char* prefix = level == Level::Error     ? "error: "
                             : level == Level::Warning ? "warning: "
                                                       : "";
        // The length is passed along because a string_view need not end in a NUL.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    // Copy first: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

int addSink(Sink sink) {
    State& s = state();
    s.sinks[s.nextId] = std::move(sink);
    // Ids only count up, so removing a sink does not free its id.
    return s.nextId++;
}

void removeSink(int id) { state().sinks.erase(id); }

void setEcho(bool on) { state().echo = on; }

void setVerbose(bool on) { state().verbose = on; }

}  // namespace eng::log
