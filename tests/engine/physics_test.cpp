// Trigger physics on the fixed step: 3D boxes, 2D boxes and circles.
#include <limits>

#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

class PhysicsTriggers : public EngineTest {
  protected:
    // An object with a Probe and one collider of kind C, default size (a unit box, radius 0.5).
    template <class C>
    Probe& body(std::string name, Vec3 at, bool trigger) {
        Probe& p = probed(std::move(name));
        p.object().localPosition = at;
        p.object().add<C>().isTrigger = trigger;
        return p;
    }
    Probe& box3(std::string name, Vec3 at, bool trigger) {
        return body<Collider3D>(std::move(name), at, trigger);
    }
    Probe& box2(std::string name, Vec3 at, bool trigger) {
        return body<Collider2D>(std::move(name), at, trigger);
    }
    Probe& circle(std::string name, Vec3 at, bool trigger) {
        return body<CircleCollider2D>(std::move(name), at, trigger);
    }
};

TEST_F(PhysicsTriggers, BoxesEnterOnceThenStayEveryFixedStep) {
    Probe& a = box3("A", {0, 0, 0}, true);
    Probe& b = box3("B", {5, 0, 0}, false);
    runFor(0.5f);
    EXPECT_EQ(a.count("onTriggerEnter(B)"), 0);
    b.object().localPosition = {0.9f, 0.2f, -0.5f};
    long steps = w.physics.stepCount();
    runFor(1);
    EXPECT_EQ(w.physics.stepCount() - steps, 50);  // 1 s of frames is 50 steps of 0.02 s
    for (Probe* p : {&a, &b}) {
        const char* other = p == &a ? "B" : "A";
        EXPECT_EQ(p->count(std::string("onTriggerEnter(") + other + ")"), 1);
        EXPECT_EQ(p->count(std::string("onTriggerStay(") + other + ")"), 50)
            << "a stay at every step of the overlap, the step of the enter too";
    }
    EXPECT_EQ(a.lastOther, b.object().get<Collider>());

    // Apart: nothing more; together again: a new enter.
    b.object().localPosition = {1.1f, 0, 0};
    runFor(0.5f);
    EXPECT_EQ(a.count("onTriggerStay(B)"), 50);
    b.object().localPosition = {0, 0, 0};
    runFor(0.1f);
    EXPECT_EQ(a.count("onTriggerEnter(B)"), 2);
}

TEST_F(PhysicsTriggers, BoxesApartOnTheDepthAxisDoNotMeet) {
    Probe& a = box3("A", {0, 0, 0}, true);
    box3("B", {0, 0, 1.5f}, false);
    runFor(0.2f);
    EXPECT_EQ(a.count("onTriggerEnter(B)"), 0);
}

TEST_F(PhysicsTriggers, ShapesIn2D) {
    enum Shape { Box, Circle };
    struct Case {
        const char* what;
        Shape first, second;
        Vec3 secondAt;
        bool meet;
    };
    const Case cases[] = {
        {"boxes overlapping", Box, Box, {0.9f, 0.9f, 0}, true},
        {"boxes apart", Box, Box, {1.1f, 0, 0}, false},
        {"boxes at other depths still meet", Box, Box, {0.5f, 0, 7}, true},
        {"circles overlapping", Circle, Circle, {0.9f, 0, 0}, true},
        {"circles apart", Circle, Circle, {0.75f, 0.75f, 0}, false},
        {"circle and box overlapping", Circle, Box, {0.95f, 0, 0}, true},
        {"circle near a box corner", Circle, Box, {0.9f, 0.9f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.clearAll();
        trace.clear();
        Probe& a = c.first == Box ? box2("A", {0, 0, 0}, true) : circle("A", {0, 0, 0}, true);
        Probe& b = c.second == Box ? box2("B", c.secondAt, false) : circle("B", c.secondAt, false);
        runFor(1);
        EXPECT_EQ(a.count("onTriggerEnter2D(B)"), c.meet ? 1 : 0);  // 2D has an enter hook only
        EXPECT_EQ(b.count("onTriggerEnter2D(A)"), c.meet ? 1 : 0);
    }
}

TEST_F(PhysicsTriggers, ScaleAndParentsCount) {
    SceneObject& parent = w.create("Parent");
    parent.localPosition = {10, 0, 0};
    parent.localScale = {2, 2, 2};
    Probe& a = circle("A", {0, 0, 0}, true);
    a.object().setParent(&parent, false);  // world radius 1 at x = 10
    box2("B", {11.4f, 0, 0}, false);
    box3("C", {10, 0, 0}, false);  // 3D meets 3D only
    runFor(0.1f);
    EXPECT_EQ(a.count("onTriggerEnter2D(B)"), 1);
    EXPECT_EQ(a.count("onTriggerEnter2D(C)"), 0);
}

TEST_F(PhysicsTriggers, APairNeedsATriggerEnabledCollidersAndActiveObjects) {
    struct Case {
        const char* what;
        bool aTrigger, bTrigger;
        std::function<void(SceneObject& a, SceneObject& b)> change;
        bool meet;
    };
    const Case cases[] = {
        {"trigger on the first", true, false, {}, true},
        {"trigger on the second", false, true, {}, true},
        {"no trigger", false, false, {}, false},
        {"first collider disabled", true, false,
         [](auto& a, auto&) { a.template get<Collider>()->setEnabled(false); }, false},
        {"second collider disabled", true, false,
         [](auto&, auto& b) { b.template get<Collider>()->setEnabled(false); }, false},
        {"first object inactive", true, false, [](auto& a, auto&) { a.setActive(false); }, false},
        {"second object's parent inactive", true, false,
         [](auto&, auto& b) { b.parent()->setActive(false); }, false},
        {"behaviour disabled: no hook for it", true, false,
         [](auto& a, auto&) { a.template get<Probe>()->setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.clearAll();
        trace.clear();
        Probe& a = box3("A", {0, 0, 0}, c.aTrigger);
        SceneObject& holder = w.create("Holder");
        Probe& b = box3("B", {0.5f, 0, 0}, c.bTrigger);
        b.object().setParent(&holder);
        if (c.change) c.change(a.object(), b.object());
        runFor(0.1f);
        EXPECT_EQ(a.count("onTriggerEnter(B)"), c.meet ? 1 : 0);
    }
}

TEST_F(PhysicsTriggers, ReEnterAfterDisablingAndReEnabling) {
    Probe& a = box2("A", {0, 0, 0}, true);
    Probe& b = box2("B", {0.5f, 0, 0}, false);
    runFor(0.1f);
    auto& collider = *b.object().get<Collider>();
    collider.setEnabled(false);
    runFor(0.1f);
    collider.setEnabled(true);
    runFor(0.1f);
    b.object().setActive(false);
    runFor(0.1f);
    b.object().setActive(true);
    runFor(0.1f);
    EXPECT_EQ(a.count("onTriggerEnter2D(B)"), 3);
}

TEST_F(PhysicsTriggers, AReactionThatDestroysOrDeactivatesDoesNotBreakTheStep) {
    Probe& hub = box2("Hub", {0, 0, 0}, true);
    box2("X", {0.5f, 0, 0}, false);
    Probe& y = box2("Y", {-0.5f, 0, 0}, false);
    Probe& z = box2("Z", {0, 0.5f, 0}, false);
    std::vector<std::string> readNames;
    hub.actions["onTriggerEnter2D(X)"] = [&](Probe& self) {
        w.destroy(self.lastOther->object());
        readNames.push_back(
            self.lastOther->object().name);  // still readable until the end of the frame
        z.object().setActive(false);
        y.object().setParent(&self.object());
    };
    runFor(0.1f);
    EXPECT_EQ(readNames, (std::vector<std::string>{"X"}));
    // Every event collected by the step is delivered, but not to a receiver
    // that was deactivated or is being destroyed.
    EXPECT_EQ(hub.count("onTriggerEnter2D(X)"), 1);
    EXPECT_EQ(hub.count("onTriggerEnter2D(Y)"), 1);
    EXPECT_EQ(hub.count("onTriggerEnter2D(Z)"), 1);
    EXPECT_EQ(only("X.onTriggerEnter2D").size(), 0u);
    EXPECT_EQ(y.count("onTriggerEnter2D(Hub)"), 1);
    EXPECT_EQ(only("Z.onTriggerEnter2D").size(), 0u);
    EXPECT_EQ(w.findAny("X"), nullptr);
}

TEST_F(PhysicsTriggers, ADestroyedObjectLeavesPhysicsAtOnce) {
    Probe& a = box3("A", {0, 0, 0}, true);
    Probe& b = box3("B", {5, 0, 0}, false);
    runFor(0.1f);
    // One frame of 0.06 s is three steps: the first meets, the destroy stops the rest.
    a.actions["onTriggerEnter(B)"] = [&](Probe&) { w.destroy(b.object()); };
    b.object().localPosition = {0, 0, 0};
    w.frame(0.06f);
    EXPECT_EQ(a.count("onTriggerEnter(B)"), 1);
    EXPECT_EQ(a.count("onTriggerStay(B)"), 0);
}

// A huge or infinite time scale cannot make a frame step forever: one frame
// takes at most its bound of steps, and the next frame steps as usual.
TEST_F(PhysicsTriggers, AFrameTakesABoundedNumberOfSteps) {
    for (float scale : {1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(scale);
        w.clock.setTimeScale(scale);
        long before = w.physics.stepCount();
        w.frame(Physics::fixedStep);
        EXPECT_EQ(w.physics.stepCount() - before, Physics::maxStepsPerFrame);
        w.clock.setTimeScale(1);
        w.frame(Physics::fixedStep);
        EXPECT_EQ(w.physics.stepCount() - before, Physics::maxStepsPerFrame + 1);
    }
}

}  // namespace
}  // namespace eng::test
