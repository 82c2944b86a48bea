#pragma once
// The log's last lines with their level, and the last faults of hooks with the
// object and the hook they happened in, kept for the inspector while it is
// open (a sink of the log and the fault observer).
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/handle.hpp"

namespace eng {

class SceneObject;

class LogTail {
  public:
    struct Line {
        log::Level level;
        std::string text;
    };
    struct Fault {
        std::string kind;    // the part's kind or behaviour type; "engine" for none
        std::string member;  // the hook or method
        std::string objectName;
        Ref<SceneObject> object;  // empty once the object is gone
        std::string what;
    };

    explicit LogTail(std::size_t keep = 200);
    ~LogTail();
    LogTail(const LogTail&) = delete;
    LogTail& operator=(const LogTail&) = delete;

    const std::deque<Line>& lines() const { return lines_; }
    const std::deque<Fault>& faults() const { return faults_; }
    void clear();

  private:
    std::size_t keep_;
    int sink_;
    std::deque<Line> lines_;
    std::deque<Fault> faults_;
};

}  // namespace eng
