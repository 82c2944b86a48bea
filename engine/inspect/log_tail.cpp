#include "engine/inspect/log_tail.hpp"

#include "engine/scene/fault.hpp"
#include "engine/scene/part.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

namespace {
template <class T>
void keepLast(std::deque<T>& list, std::size_t keep) {
    while (list.size() > keep) list.pop_front();
}
}  // namespace

LogTail::LogTail(std::size_t keep) : keep_(keep) {
    sink_ = log::addSink([this](log::Level level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
        keepLast(lines_, keep_);
    });
    setFaultObserver([this](const Part* who, std::string_view member, std::string_view what) {
        Fault f{who ? std::string(who->kindName()) : "engine", std::string(member), "", nullptr,
                std::string(what)};
        if (who) {
            f.objectName = who->object().name;
            f.object = &who->object();
        }
        faults_.push_back(std::move(f));
        keepLast(faults_, keep_);
    });
}

LogTail::~LogTail() {
    setFaultObserver(nullptr);
    log::removeSink(sink_);
}

void LogTail::clear() {
    lines_.clear();
    faults_.clear();
}

}  // namespace eng
