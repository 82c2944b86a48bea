#pragma once
// Evaluates the `expect` checks of play scripts against a running game.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/log_record.hpp"
#include "app/script.hpp"

namespace app {

class GameSession;

// None when the check holds; otherwise what was expected and what was found.
std::optional<std::string> evaluateCheck(const Check& check, GameSession& session, LogRecord& log);

}  // namespace app
