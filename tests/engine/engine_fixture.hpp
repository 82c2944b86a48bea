#pragma once
// What the engine tests share: a world in a fixture, a log capture, and Probe,
// a behaviour that writes every hook it gets into a trace ("A.onFrame") and can
// run a test's action in any hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/registry.hpp"
#include "tests/log_capture.hpp"

namespace eng::test {

inline constexpr float frameSeconds = 1.f / 60;

using test_support::LogCapture;

// The hooks a Probe records, by the names its trace uses.
class Probe : public Behaviour {
  public:
    std::vector<std::string>* trace = nullptr;
    std::string label;
    // Runs after the hook of that name is recorded ("onFrame", "onTriggerEnter"...).
    std::map<std::string, std::function<void(Probe&)>> actions;
    // Hooks and methods that throw after they are recorded.
    std::vector<std::string> throwIn;
    // The last collider a trigger hook received.
    Collider* lastOther = nullptr;

    void onCreate() override { note("onCreate"); }
    void onEnable() override { note("onEnable"); }
    void onStart() override { note("onStart"); }
    void onFrame() override { note("onFrame"); }
    void onDisable() override { note("onDisable"); }
    void onTriggerEnter(Collider& other) override { noteTrigger("onTriggerEnter", other); }
    void onTriggerStay(Collider& other) override { noteTrigger("onTriggerStay", other); }
    void onTriggerEnter2D(Collider2D& other) override { noteTrigger("onTriggerEnter2D", other); }
    void onPointerDown() override { note("onPointerDown"); }
    void onPointerDrag() override { note("onPointerDrag"); }
    void onPointerUp() override { note("onPointerUp"); }

    void Ping() { note("Ping"); }
    void Later() { note("Later"); }
    void Tweened() { note("Tweened"); }
    void Animated() { note("Animated"); }
    void Count(int n) { note("Count(" + std::to_string(n) + ")"); }
    void Scale(float f) { note("Scale(" + std::to_string(f).substr(0, 3) + ")"); }
    void Say(const std::string& text) { note("Say(" + text + ")"); }
    void StopCalls() {
        note("StopCalls");
        cancelCalls();
    }

    static void describe(TypeBuilder<Probe>& t) {
        t.method<&Probe::Ping>("Ping");
        t.method<&Probe::Later>("Later");
        t.method<&Probe::Tweened>("Tweened");
        t.method<&Probe::Animated>("Animated");
        t.method<&Probe::Count>("Count");
        t.method<&Probe::Scale>("Scale");
        t.method<&Probe::Say>("Say");
        t.method<&Probe::StopCalls>("StopCalls");
        t.method<&Probe::Hidden>("Hidden");
    }

    // How many times this probe's trace holds "label.what".
    int count(std::string_view what) const {
        std::string full = label + "." + std::string(what);
        return static_cast<int>(std::count(trace->begin(), trace->end(), full));
    }

  private:
    // Reachable by name only.
    void Hidden() { note("Hidden"); }

    void note(const std::string& what) {
        trace->push_back(label + "." + what);
        // A copy: an action may remove itself.
        if (auto it = actions.find(what); it != actions.end())
            std::function<void(Probe&)>(it->second)(*this);
        if (std::find(throwIn.begin(), throwIn.end(), what) != throwIn.end())
            throw std::runtime_error("boom in " + what);
    }
    void noteTrigger(const std::string& hook, Collider& other) {
        lastOther = &other;
        note(hook + "(" + other.object().name + ")");
    }
};

// A second behaviour type, for calls by name that only some behaviours have.
class Quiet : public Behaviour {
  public:
    int pings = 0;
    void Ping() { ++pings; }
    static void describe(TypeBuilder<Quiet>& t) { t.method<&Quiet::Ping>("Ping"); }
};

inline void registerTestTypes() {
    registry().add<Probe>("Probe");
    registry().add<Quiet>("Quiet");
}

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { registerTestTypes(); }

    // A Probe labelled label on the object (its hooks run at once if the object is active).
    Probe& probe(SceneObject& o, std::string label) {
        auto part = std::make_unique<Probe>();
        part->trace = &trace;
        part->label = std::move(label);
        Probe& p = *part;
        o.attach(std::move(part));
        return p;
    }
    // An object with a Probe labelled like the object.
    Probe& probed(std::string name, SceneObject* parent = nullptr) {
        SceneObject& o = w.create(name, parent);
        return probe(o, std::move(name));
    }
    // The main camera: orthographic size 5 at z = -10, looking along +z.
    Camera& camera() {
        SceneObject& o = w.create("Main Camera");
        o.localPosition = {0, 0, -10};
        return o.add<Camera>();
    }
    void frames(int n, float seconds = frameSeconds) {
        for (int i = 0; i < n; ++i) w.frame(seconds);
    }
    // Runs frames until game time has gone on by seconds.
    void runFor(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Trace entries from index `from` on.
    std::vector<std::string> since(std::size_t from) const {
        return {trace.begin() + static_cast<std::ptrdiff_t>(std::min(from, trace.size())),
                trace.end()};
    }
    // Trace entries that begin with the prefix.
    std::vector<std::string> only(std::string_view prefix) const {
        std::vector<std::string> out;
        for (auto& e : trace)
            if (e.starts_with(prefix)) out.push_back(e);
        return out;
    }

    std::vector<std::string> trace;
    LogCapture logs;
    World w;
};

}  // namespace eng::test
