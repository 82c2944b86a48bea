#pragma once
// Fault containment: every place where the engine calls into a behaviour runs
// the call inside guarded. A fault thrown there (an empty handle, an index past
// the end, any std::exception) stops that one call where it was, is logged as
//     fault in Probe.onFrame on "Crate": empty reference
// and the engine goes on with the next call.
#include <exception>
#include <functional>
#include <string_view>

namespace eng {

class Part;

// Logs "fault in Kind.member on "Object": what"; "engine" when there is no part.
void reportFault(const Part* who, std::string_view member, std::string_view what);

// Hears of each fault as it is reported, with the part it happened in (none:
// the engine's own) and the member, for tools that show faults beside their
// objects. One at a time; an empty one hears nothing.
using FaultObserver =
    std::function<void(const Part* who, std::string_view member, std::string_view what)>;
void setFaultObserver(FaultObserver observer);

// Runs f; a fault it throws is logged and swallowed.
template <class F>
void guarded(const Part* who, std::string_view member, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportFault(who, member, e.what());
    } catch (...) {
        reportFault(who, member, "unknown fault");
    }
}

}  // namespace eng
