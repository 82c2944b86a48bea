#pragma once
// The log lines a play-script run has written, for its `expect log` and
// `expect nolog` checks. Each distinct line is kept once, with when it was
// last written, so a long run that writes the same lines again and again
// holds them once; past a bound of distinct lines, new ones are counted but
// not kept, and a check that could depend on them says so instead of holding.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace app {

class LogRecord {
  public:
    explicit LogRecord(std::size_t maxDistinctLines = 1u << 16) : maxDistinct_(maxDistinctLines) {}

    void add(std::string_view line);

    // What a check can tell of a line: written, not written, or not known
    // (new lines were no longer kept).
    enum class Seen { Yes, No, Unknown };
    // Whether the line was written since the previous check of it (or since
    // the start); the next check of it looks only at what comes after this one.
    Seen writtenSinceLastCheck(const std::string& line);
    bool checkedBefore(const std::string& line) const { return lookedAt_.count(line) > 0; }
    // Whether the line was ever written.
    Seen everWritten(const std::string& line) const;

    // Lines written, and distinct lines kept.
    std::uint64_t written() const { return written_; }
    std::size_t kept() const { return lastWritten_.size(); }

  private:
    std::size_t maxDistinct_;
    std::uint64_t written_ = 0;
    std::uint64_t firstUnkept_ = 0;  // 1 + the number of the first line not kept; 0: all kept
    std::unordered_map<std::string, std::uint64_t> lastWritten_;  // line -> its number, from 1
    std::map<std::string, std::uint64_t> lookedAt_;  // line -> lines written at its last check
};

}  // namespace app
