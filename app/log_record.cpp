#include "app/log_record.hpp"

namespace app {

void LogRecord::add(std::string_view line) {
    ++written_;
    std::string text(line);
    if (auto it = lastWritten_.find(text); it != lastWritten_.end()) {
        it->second = written_;
    } else if (lastWritten_.size() < maxDistinct_) {
        lastWritten_.emplace(std::move(text), written_);
    } else if (firstUnkept_ == 0) {
        firstUnkept_ = written_;
    }
}

LogRecord::Seen LogRecord::writtenSinceLastCheck(const std::string& line) {
    std::uint64_t& from = lookedAt_[line];
    auto it = lastWritten_.find(line);
    Seen seen = it != lastWritten_.end() && it->second > from                      ? Seen::Yes
                : firstUnkept_ != 0 && written_ >= firstUnkept_ && written_ > from ? Seen::Unknown
                                                                                   : Seen::No;
    from = written_;
    return seen;
}

LogRecord::Seen LogRecord::everWritten(const std::string& line) const {
    if (lastWritten_.count(line)) return Seen::Yes;
    return firstUnkept_ != 0 ? Seen::Unknown : Seen::No;
}

}  // namespace app
