#pragma once
// The writes a settings store has taken and not yet stored. A commit applies
// them in one transaction: first the removal of every key when all were
// deleted, then each key's last value, or its removal.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct SettingsChanges {
    bool eraseAll = false;
    std::map<std::string, std::optional<int>, std::less<>> keys;  // none: the key is deleted

    bool empty() const { return !eraseAll && keys.empty(); }
    void clear() {
        eraseAll = false;
        keys.clear();
    }
    void set(std::string_view key, std::optional<int> value) {
        keys.insert_or_assign(std::string(key), value);
    }
    void eraseEverything() {
        keys.clear();
        eraseAll = true;
    }
    // What the changes say key holds (a value, or none when deleted); empty when they leave it to
    // the file.
    std::optional<std::optional<int>> lookup(std::string_view key) const;
    // The changed keys for a log line: "coins", "Vehicle2" (with "every key deleted" first when
    // so).
    std::string describe() const;
};

}  // namespace eng
