#include "engine/storage/settings_changes.hpp"

namespace eng {

std::optional<std::optional<int>> SettingsChanges::lookup(std::string_view key) const {
    if (const auto found = keys.find(key); found != keys.end()) return found->second;
    if (eraseAll) return std::optional<int>();
    return std::nullopt;
}

std::string SettingsChanges::describe() const {
    std::string text = eraseAll ? "every key deleted" : "";
    for (const auto& [key, value] : keys) {
        if (!text.empty()) text += ", ";
        text += '"';
        // A key may hold any text; the log line stays one line.
        for (char c : key) text += c == '\n' ? std::string("\\n") : std::string(1, c);
        text += '"';
    }
    return text;
}

}  // namespace eng
