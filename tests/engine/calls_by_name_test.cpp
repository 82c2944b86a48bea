// Calling registered methods by name: arguments, private methods, unknown names.
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

class CallsByName : public EngineTest {};

TEST_F(CallsByName, RegisteredMethodsRunWithTheirArgument) {
    Probe& p = probed("P");
    struct Case {
        const char* method;
        CallArg arg;
        const char* expected;
    };
    // The expected texts come from Probe's own methods, so they show the argument after
    // conversion. For Scale, 2 arrives as 2.0f, std::to_string gives "2.000000" and its first
    // three characters make "2.0".
    const Case cases[] = {
        {"Ping", {}, "P.Ping"},
        {"Hidden", {}, "P.Hidden"},  // private, reachable through describe
        {"Count", 3, "P.Count(3)"},
        {"Count", std::string("x"), "P.Count(0)"},  // a text for an integer gives the default
        {"Scale", 2, "P.Scale(2.0)"},               // an integer for a number is converted
        {"Say", std::string("hello"), "P.Say(hello)"},
        {"Say", {}, "P.Say()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        trace.clear();
        EXPECT_TRUE(w.call(p, c.method, c.arg));
        EXPECT_EQ(trace, (std::vector<std::string>{c.expected}));
    }
}

TEST_F(CallsByName, UnknownNamesAndUnregisteredTypesAreIgnoredSilently) {
    Probe& p = probed("P");
    // This type is not put in the registry, so the call below fails even for "Ping", a name that
    // Probe does register.
    struct Unregistered : Behaviour {
        std::string_view kindName() const override { return "Unregistered"; }
    };
    auto& u = p.object().add<Unregistered>();
    // Attaching the probe to an active object has already traced its awake and enable hooks, so
    // both records are emptied before the calls.
    trace.clear();
    logs.lines.clear();
    EXPECT_FALSE(w.call(p, "NoSuchMethod"));
    EXPECT_FALSE(w.call(p, "ping"));  // names match exactly
    EXPECT_FALSE(w.call(u, "Ping"));
    w.sendMessage(p.object(), "NoSuchMethod");
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(CallsByName, SendMessageReachesEveryBehaviourOfTheObjectThatHasTheMethod) {
    Probe& p = probed("P");
    probe(p.object(), "P2");
    auto& q = p.object().add<Quiet>();
    trace.clear();
    w.sendMessage(p.object(), "Ping");
    EXPECT_EQ(trace, (std::vector<std::string>{"P.Ping", "P2.Ping"}));
    // Quiet writes no trace, so its counter shows that the call arrived. It has no Say, so the
    // second message must leave the count at 1.
    EXPECT_EQ(q.pings, 1);
    w.sendMessage(p.object(), "Say", std::string("hi"));
    EXPECT_EQ(trace.back(), "P2.Say(hi)");
    EXPECT_EQ(q.pings, 1);
}

TEST_F(CallsByName, DelayedCallsReachPrivateMethods) {
    Probe& p = probed("P");
    p.callLater("Hidden", 0);
    frames(1);
    EXPECT_EQ(p.count("Hidden"), 1);
}

}  // namespace
}  // namespace eng::test
