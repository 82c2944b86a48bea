#pragma once
// Evaluates the `expect` checks of play scripts against a running game.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/script.hpp"

namespace app {

class GameSession;

// The log lines written during a run, and for each `expect log` text the
// number of lines already looked at by the previous check of that text.
struct LogRecord {
    std::vector<std::string> lines;
    std::map<std::string, std::size_t> lookedAt;
};

// None when the check holds; otherwise what was expected and what was found.
std::optional<std::string> evaluateCheck(const Check& check, GameSession& session, LogRecord& log);

}  // namespace app
