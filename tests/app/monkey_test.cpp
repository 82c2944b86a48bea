// The monkey on the fixture scenes: a clean run exits 0; a behaviour that
// faults when pressed is a finding, reported with its count at the end of a
// run that went on past it, and the same seed gives the same run.
#include "app/monkey.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/assets.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

class MonkeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::registerAll();
        dir = testing_support::scratchFolder("monkey");
        fs::copy(testing_support::fixtureContent(), dir / "content", fs::copy_options::recursive);
    }
    void TearDown() override { eng::assets::setRoot("content"); }

    struct Outcome {
        int code;
        std::string report;
    };
    Outcome run(long events, std::uint32_t seed = 1) {
        app::Options o;
        o.monkeyEvents = events;
        o.seed = seed;
        o.contentDir = dir / "content";
        o.dataDir = dir / ("data" + std::to_string(runs++));
        std::ostringstream out;
        int code = app::runMonkey(o, out);
        return {code, out.str()};
    }

    fs::path dir;
    int runs = 0;
};

TEST_F(MonkeyTest, ACleanRunExitsZero) {
    Outcome r = run(200);
    EXPECT_EQ(r.code, app::MonkeyClean) << r.report;
    EXPECT_NE(r.report.find("monkey: 200 events over 2 scenes, seed 1"), std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find(": 0 findings"), std::string::npos) << r.report;
}

TEST_F(MonkeyTest, AFaultIsAFindingAndTheRunGoesOn) {
    // A full-screen target in the first scene that faults at every press.
    std::ofstream(dir / "content/scenes/other.json") << R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "parts": [{"kind": "Camera"}]},
        {"name": "Trap", "parts": [{"kind": "Collider", "size": [100, 100, 1]}],
         "behaviours": [{"kind": "Faulty"}]}]})";
    Outcome first = run(400);
    EXPECT_EQ(first.code, app::MonkeyFound) << first.report;
    EXPECT_NE(first.report.find("monkey: 400 events over 2 scenes"), std::string::npos)
        << "the run went to its end: " << first.report;
    EXPECT_NE(first.report.find(": 1 finding\n"), std::string::npos) << first.report;
    const std::size_t at = first.report.find("finding: fault in Faulty.onPointerDown on \"Trap\"");
    ASSERT_NE(at, std::string::npos) << first.report;
    EXPECT_EQ(first.report.find(" 1 times;", at), std::string::npos) << "pressed more than once";
    EXPECT_NE(first.report.find("in Other)", at), std::string::npos) << first.report;

    EXPECT_EQ(run(400).report, first.report) << "the same seed plays the same run";
    EXPECT_NE(run(400, 2).report, first.report) << "another seed plays another";
}

}  // namespace
