#pragma once
// The log lines written while a capture lives, for every kind of test: engine,
// game and app tests read what the code logged through it.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace test_support {

class LogCapture {
  public:
    // Which lines are kept: all of them, or only warnings and errors.
    enum class Keep { Everything, Problems };

    explicit LogCapture(Keep keep = Keep::Everything)
        : id_(eng::log::addSink([this, keep](eng::log::Level level, std::string_view line) {
              if (keep == Keep::Everything || level >= eng::log::Level::Warning)
                  lines.emplace_back(line);
          })) {}
    ~LogCapture() { eng::log::removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain every one of the pieces.
    std::size_t count(std::initializer_list<std::string_view> pieces) const {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return std::all_of(pieces.begin(), pieces.end(),
                               [&](std::string_view p) { return l.find(p) != std::string::npos; });
        });
    }

    std::vector<std::string> lines;

  private:
    int id_;
};

}  // namespace test_support
