#include "engine/scene/fault.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/part.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

namespace {
FaultObserver& observer() {
    static FaultObserver heard;
    return heard;
}
}  // namespace

void setFaultObserver(FaultObserver o) { observer() = std::move(o); }

void reportFault(const Part* who, std::string_view member, std::string_view what) {
    std::string line = "fault in ";
    line += who ? std::string(who->kindName()) : std::string("engine");
    line += ".";
    line += member;
    if (who) line += " on \"" + who->object().name + "\"";
    line += ": ";
    line += what;
    log::error(line);
    if (observer()) observer()(who, member, what);
}

}  // namespace eng
