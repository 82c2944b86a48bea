#pragma once
// Sample behaviours for the content and play-script tests: one field of every
// kind a scene file can set, and methods that touch each engine service a play
// script can check.
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/ads.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/registry.hpp"
#include "engine/storage/settings_store.hpp"

namespace probe {

struct Record {
    int count = 0;
    std::string label;
    eng::Ref<eng::SceneObject> place;
    static void describe(eng::RecordBuilder<Record>& r) {
        r.field<&Record::count>("count");
        r.field<&Record::label>("label");
        r.field<&Record::place>("place");
    }
};

class Probe : public eng::Behaviour {
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    eng::Vec3 offset{0, 0, 0};
    eng::Ref<eng::SceneObject> car;
    eng::Ref<eng::Sprite> sprite;
    std::vector<int> numbers;
    std::vector<eng::Ref<eng::SceneObject>> items;
    Record record;
    std::vector<Record> records;
    static inline int lastAdded = 0;  // the argument of the latest Add, for the whole process
    int countAtCreation = -1;         // count as the creation hook found it

    static void describe(eng::TypeBuilder<Probe>& t) {
        t.field<&Probe::count>("count");
        t.field<&Probe::speed>("speed");
        t.field<&Probe::label>("label");
        t.field<&Probe::flag>("flag");
        t.field<&Probe::offset>("offset");
        t.field<&Probe::car>("car");
        t.field<&Probe::sprite>("sprite");
        t.field<&Probe::numbers>("numbers");
        t.field<&Probe::items>("items");
        t.field<&Probe::record>("record");
        t.field<&Probe::records>("records");
        t.staticField<&Probe::lastAdded>("lastAdded");
        t.method<&Probe::Ping>("Ping");
        t.method<&Probe::Add>("Add");
        t.method<&Probe::Say>("Say");
        t.method<&Probe::Scale>("Scale");
        t.method<&Probe::Hidden>("Hidden");
        t.method<&Probe::Quit>("Quit");
        t.method<&Probe::Open>("Open");
        t.method<&Probe::Banner>("Banner");
        t.method<&Probe::Freeze>("Freeze");
        t.method<&Probe::Save>("Save");
    }

    void onCreate() override { countAtCreation = count; }
    void onFrame() override {
        if (world().input.backKeyHeld()) eng::log::info("back held");
    }

    void Ping() { eng::log::info("ping"); }
    void Add(int n) {
        count += n;
        lastAdded = n;
    }
    void Say(std::string text) { label = std::move(text); }
    void Scale(float f) { speed *= f; }
    void Quit() { world().platform.quit(); }
    void Open() { world().platform.openLink(label); }
    void Banner() {
        world().platform.ads().showBanner(eng::BannerPosition::Top, eng::BannerType::Banner);
    }
    void Freeze() {
        world().clock.setTimeScale(0);
        world().audioPaused = true;
    }
    void Save() {
        world().settings->setInt("saved", count);
        world().settings->persist();
    }

  private:
    // Bindings reach methods that are not public too.
    void Hidden() { eng::log::info("hidden called"); }
};

// Follows the pointer while pressed, as a dragged object does.
class Follow : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<Follow>&) {}
    void onPointerDown() override { eng::log::info("down on " + object().name); }
    void onPointerDrag() override {
        eng::Vec3 p = world().input.pointerWorld(0);
        object().setPosition({p.x, p.y, object().position().z});
    }
    void onPointerUp() override { eng::log::info("up on " + object().name); }
};

// Faults when pressed: reads through a reference to nothing.
class Faulty : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> nothing;
    static void describe(eng::TypeBuilder<Faulty>&) {}
    void onPointerDown() override { eng::log::info(nothing->name); }
};

inline void registerProbes() {
    eng::registry().add<Probe>("Probe");
    eng::registry().add<Follow>("Follow");
    eng::registry().add<Faulty>("Faulty");
}

}  // namespace probe
