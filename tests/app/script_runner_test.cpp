// The play-script runner on the fixture scenes: a script that holds, each check
// failing at its own line (exit 1), and lines that cannot be read (exit 2).
#include "app/script_runner.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// What one run of the runner gave back: its exit code and the text it wrote. Code 1 also covers a
// refused build setting and a frame-times file that cannot be written.
struct Outcome {
    int code;
    std::string messages;
};

// A test can run several scripts through one fixture. They share the script file, which is written
// anew each time, but not the data folder.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    // The types have to be registered before a run, because the fixture scenes name behaviours
    // such as Probe that must be found by name.
    void SetUp() override {
        testing_support::registerAll();
        dir = testing_support::scratchFolder("runner");
    }

    // Writes the script, fills the options and runs it in this process, so a test sees the exit
    // code as a plain return value. The script always has the same file name, which is what lets
    // at build the expected message start.
    Outcome run(const std::string& script) {
        fs::path file = dir / "case.play";
        // The stream is a temporary that closes here, so the text is on disk before the runner
        // opens the file.
        std::ofstream(file) << script;
        app::Options o;
        o.headless = true;
        o.script = file;
        o.contentDir = testing_support::fixtureContent();
        // The counter gives data0, data1 and so on. Settings saved by one run are therefore not
        // found by the next run of the same test.
        o.dataDir = dir / ("data" + std::to_string(runs++));
        o.screenshotDir = dir / "shots";
        o.frameTimes = frameTimes;
        // Messages go to a string stream, so a test can compare them and print them when it fails.
        std::ostringstream messages;
        int code = app::runPlayScript(o, messages);
        return {code, messages.str()};
    }

    // The start of a message about a given line, with lines counted from 1. Tests compare it using
    // rfind(prefix, 0) == 0, which matches only at the very beginning, so the first message has to
    // be about that line.
    std::string at(int line) {
        return (dir / "case.play").string() + ":" + std::to_string(line) + ": ";
    }

    fs::path dir;
    // Empty unless a test sets it before calling run, which copies it into the options.
    fs::path frameTimes;
    // Counts the runs of this fixture, only to keep their data folders apart.
    int runs = 0;
};

// State carries on from line to line, so order matters. Probe.count starts at 3, Add(2) makes it
// 5, Add(5) makes it 10, and Save then stores 10. The wait ends although Freeze has set the time
// scale to 0, so it does not depend on scaled time. A quit request is only noted: the script goes
// on and loads another scene after it.
TEST_F(ScriptRunnerTest, AScriptThatHoldsExitsZero) {
    // The aim of "Truck/#1" follows from its parent. Its local position -0.5 -0.5 scaled by 2 is
    // (-1, -1); turned by Truck's 30 degrees that is about (-0.366, -1.366); added to Truck's 2 1
    // it gives 1.634 -0.366. Angles are compared modulo 360, so 390 matches 30, and "_" leaves a
    // component unchecked.
    Outcome r = run(R"(# every command and check, holding
expect scene 0
expect scene Probe
expect Controller active
expect Sleeper inactive
expect Nobody gone
expect Wheel count 2          # children, by name
expect Nobody count 0
expect %Follow count 1
expect Truck position 2 1 0
expect Truck local 2 1
expect Truck aim 2 1            # its collider's centre
expect "Truck/#1" aim 1.634 -0.366  # no picture: its world position
expect Truck angle 390        # compared modulo 360
expect Truck scale 2 2
expect Truck alpha 0.5
expect Truck color 1 1 _ 0.5
expect Caption color 0.2 0.15 0.1 1  # a text label's own colour
expect Truck order 4
expect "Truck/#1" local -0.5 -0.5
expect Truck/Wheel local 0.5 _
expect Caption text "Hello there"
expect Buttons/Locked interactable false
expect Volume value 0.25
expect Truck collider true
expect Sleeper collider false
expect field Probe.count 3
expect field Probe.speed 1.5
expect field Probe.flag true
expect field Probe.label "https://example.org/page"
expect field Probe.car Truck
expect $Probe.car position 2 1
expect $Probe.items[1] active
expect field Probe.numbers[1] 5
expect field Probe.record.label "inner"
expect field Probe.records[1].count 2
expect $Probe.record.place active
expect $Probe.records[0].place position 2 1
expect $Probe.records[0].place/Wheel local 0.5 -0.5
expect %Follow local 2 1
expect %Follow/Wheel local 0.5 -0.5
expect @Probe.Add(2) active
tap @Probe.Add(2)
expect field Probe.count 5
expect field Probe.lastAdded 2
expect Panel inactive
tap @Probe.Ping
expect log "ping"
expect log "hidden called"
expect nolog "never written"
tap Buttons/Locked
tap @Probe.Add(5)
expect field Probe.count 10
setting coins 42
expect setting coins 42
expect setting nothing missing
tap Buttons/Save
expect setting saved 10
tap @Probe.Open
expect link "https://example.org/page"
tap @Probe.Banner
expect ads banner 1
expect ads interstitial 0
platform android
key back 0.1
expect log "back held"
drag Truck 0 0
expect Truck position 0 0
expect log "down on Truck"
expect log "up on Truck"
drag Volume 2 3.5
expect Volume value 1
press Truck
move -1 -1
release
expect Truck position -1 -1
expect log "down on Truck"
tap @Probe.Freeze
expect timescale 0
expect audiopause true
wait 0.5
tap Buttons/Quit
expect quit
scene Other
frames 1
expect scene Other
expect scene 1
expect Sign text "other scene"
expect field Probe.lastAdded 5    # a static member needs no behaviour in the scene
)");
    EXPECT_EQ(r.code, 0) << r.messages;
}

// The same script runs twice, without and with a frame after the scene command, to pin down when
// the load happens.
TEST_F(ScriptRunnerTest, AFirstSceneCommandReplacesBuildIndexZero) {
    Outcome r = run("scene Other\nexpect scene Other\nexpect Truck gone\n");
    EXPECT_EQ(r.code, 1) << "the load takes effect on the next frame";
    // One frame is enough for the change, and Truck being gone shows that the objects of the first
    // scene went with it.
    r = run("scene Other\nframes 1\nexpect scene Other\nexpect Truck gone\n");
    EXPECT_EQ(r.code, 0) << r.messages;
}

// With the gate on, Open gives no link until the gate is answered, whereas in the long script
// above the link is there at once. The banner is still counted with ads set to "none".
TEST_F(ScriptRunnerTest, BuildSettingsAtTheTopSetTheRunsBuild) {
    Outcome r = run(R"(build parentalGate true
build ads "none"
tap @Probe.Open
expect gate open
expect link ""
gate answer
expect gate closed
expect link "https://example.org/page"
tap @Probe.Banner
expect ads banner 1
)");
    EXPECT_EQ(r.code, 0) << r.messages;
    // The line can be read, so this is exit 1 and not 2: the value has the wrong type for the
    // setting, a number where true or false is wanted.
    r = run("build parentalGate 1\n");
    EXPECT_EQ(r.code, 1) << "a value the build settings refuse";
    EXPECT_NE(r.messages.find("parentalGate"), std::string::npos) << r.messages;
    r = run("frames 1\nbuild ads none\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.messages.rfind(at(2), 0), 0u) << "build settings come first: " << r.messages;
}

TEST_F(ScriptRunnerTest, ALogCheckLooksOnlyAfterItsPreviousCheck) {
    Outcome r = run("tap @Probe.Ping\nexpect log \"ping\"\nexpect log \"ping\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.messages.rfind(at(3), 0), 0u) << r.messages;
    // A second Ping writes a new entry after the first check, so the second check has something to
    // find.
    r = run("tap @Probe.Ping\nexpect log \"ping\"\ntap @Probe.Ping\nexpect log \"ping\"\n");
    EXPECT_EQ(r.code, 0) << r.messages;
}

// One row of the table: a script line that can be read but does not hold, and a part of what the
// runner says about it.
struct FailingCheck {
    const char* line;
    const char* found;  // a part of the message
};

class ScriptRunnerFailingChecks : public ScriptRunnerTest,
                                  public ::testing::WithParamInterface<FailingCheck> {};

// Each check is line 4, after lines that hold.
TEST_P(ScriptRunnerFailingChecks, EndTheRunAtTheirLine) {
    Outcome r = run(std::string("frames 1\ntap @Probe.Ping\nexpect Truck active\n") +
                    GetParam().line + "\nexpect quit\n");
    EXPECT_EQ(r.code, 1) << GetParam().line;
    EXPECT_EQ(r.messages.rfind(at(4), 0), 0u) << r.messages;
    EXPECT_NE(r.messages.find(GetParam().found), std::string::npos) << r.messages;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerFailingChecks,
    ::testing::Values(
        FailingCheck{"expect scene Other", "found scene 0 (\"Probe\")"},
        FailingCheck{"expect scene 1", "found scene 0"},
        FailingCheck{"expect Sleeper active", "found inactive"},
        FailingCheck{"expect Controller inactive", "found active"},
        FailingCheck{"expect Truck gone", "it exists"},
        FailingCheck{"expect Wheel count 1", "expected 1 of \"Wheel\", found 2"},
        FailingCheck{"expect %Probe count 2", "found 1"},
        FailingCheck{"expect Nobody active", "no object \"Nobody\""},
        FailingCheck{"expect Truck position 2 2", "found (2, 1, 0)"},
        FailingCheck{"expect Truck local _ 0", "found (2, 1, 0)"},
        FailingCheck{"expect Truck aim 0 0", "found (2, 1, 0)"},
        FailingCheck{"expect Truck position 2 1 1", "found (2, 1, 0)"},
        FailingCheck{"expect Truck angle 45", "found 30"},
        FailingCheck{"expect Truck scale 1 1", "found (2, 2, 1)"},
        FailingCheck{"expect Truck alpha 1", "found 0.5"},
        FailingCheck{"expect Truck order 1", "found 4"},
        FailingCheck{"expect Caption text \"Bye\"", "found \"Hello there\""},
        FailingCheck{"expect Caption alpha 1", "has no sprite"},
        FailingCheck{"expect Truck color 1 0 0 1", "found 1 1 1 0.5"},
        FailingCheck{"expect Controller color 1 1 1 1", "has no text label or sprite"},
        FailingCheck{"expect Buttons/Locked interactable true", "found false"},
        FailingCheck{"expect Volume value 0.5", "found 0.25"},
        FailingCheck{"expect Truck playing true", "has no particle emitter or audio source"},
        FailingCheck{"expect Truck collider false", "found true"},
        FailingCheck{"expect field Probe.count 4", "found 3"},
        FailingCheck{"expect field Probe.label \"x\"", "found \"https://example.org/page\""},
        FailingCheck{"expect field Probe.nope 1", "has no field \"nope\""},
        FailingCheck{"expect field Ghost.count 1", "found none"},
        FailingCheck{"expect field Probe.records[5].count 1", "Probe.records has no entry 5"},
        FailingCheck{"expect field Probe.record.nope 1", "Probe.record has no member \"nope\""},
        FailingCheck{"expect field Probe.count.x 1", "Probe.count is not a record"},
        FailingCheck{"expect field Probe.count[0] 1", "Probe.count is not an array"},
        FailingCheck{"expect field Probe.lastAdded -1", "expected Probe.lastAdded -1, found "},
        FailingCheck{"expect $Probe.records[1].place active", "refers to nothing"},
        FailingCheck{"expect $Probe.record.count active", "is not a reference"},
        FailingCheck{"expect log \"never\"", "found none"},
        FailingCheck{"expect nolog \"ping\"", "found one"},
        FailingCheck{"expect setting coins 1", "found missing"},
        FailingCheck{"expect timescale 0.5", "found 1"},
        FailingCheck{"expect audiopause true", "found false"},
        FailingCheck{"expect link \"x\"", "found no link"},
        FailingCheck{"expect ads banner 1", "found 0"}, FailingCheck{"expect quit", "did not"},
        FailingCheck{"ads close", "no interstitial is up"},
        FailingCheck{"gate answer", "no grown-ups' check is up"},
        FailingCheck{"gate type 12", "not on screen"}, FailingCheck{"gate close", "not on screen"},
        FailingCheck{"expect gate open", "found closed"},
        FailingCheck{"expect $Probe.items[2] active", "refers to nothing"},
        FailingCheck{"expect $Probe.items[9] active", "has no entry 9"},
        FailingCheck{"expect @Probe.Add(7) active", "no active control"},
        FailingCheck{"tap Nobody", "cannot aim at Nobody"},
        FailingCheck{"drag Truck Nobody", "cannot aim at Nobody"}));

class ScriptRunnerMalformedLines : public ScriptRunnerTest,
                                   public ::testing::WithParamInterface<const char*> {};

// Each line is line 2, after a comment; nothing runs.
TEST_P(ScriptRunnerMalformedLines, AreRefusedBeforeTheRun) {
    Outcome r = run(std::string("# a comment\n") + GetParam() + "\n");
    EXPECT_EQ(r.code, 2) << GetParam();
    EXPECT_EQ(r.messages.rfind(at(2), 0), 0u) << r.messages;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerMalformedLines,
    ::testing::Values("jump 3", "frames", "frames -1", "frames x", "frames 1 2", "wait -1",
                      "wait 1e30", "wait nan", "tap", "tap \"unclosed", "tap \"a\"b", "release now",
                      "move 1 x", "drag Truck", "drag Truck 1 2 3 4", "key front", "key back soon",
                      "platform ios", "setting coins many", "screenshot ../x", "screenshot a/b",
                      "scene 99", "scene Nowhere", "expect", "expect scene 99", "expect Truck",
                      "expect Truck colour red", "expect Truck position 1",
                      "expect Truck position 1 2 3 4", "expect Truck alpha high",
                      "expect Truck active now", "expect Truck interactable maybe",
                      "expect field Probe 3", "expect field Probe.count", "expect setting coins x",
                      "expect ads popup 1", "expect quit now", "expect @Probe.Add(2 active",
                      "expect @Probe active", "expect $Probe.items[x] active", "expect % active",
                      "expect Truck//Wheel active", "expect Truck count", "expect Truck count x",
                      "expect Truck/Wheel count 2", "expect $Probe.car count 1",
                      "expect @Probe.Ping count 1", "expect $Probe.items[1 active",
                      "expect $Probe.record. active", "expect field Probe.record..count 1",
                      "expect field Probe.[0] 1", "\"quoted\" 1", "ads open", "ads close now",
                      "gate", "gate type", "gate type 1x", "gate answer 123", "gate open",
                      "expect gate", "expect gate maybe", "build", "build ads"));

// A line a frame run, written when a check ends the run too; a file that cannot be
// written fails a run that held.
TEST_F(ScriptRunnerTest, FrameTimesHaveALineForEachFrameRun) {
    // The number of lines expected is the number of frames that were run, whatever the exit code.
    struct Case {
        const char* script;
        int code;
        std::size_t lines;
    };
    // Set before the first run because run reads the field when it fills the options.
    frameTimes = dir / "times.txt";
    // The first script runs 3 + 2 = 5 frames. The second fails its check after 2 and must still
    // leave 2 lines. Both write to one path, so finding 2 and not 7 also shows that the file is
    // replaced and not added to.
    for (Case c :
         {Case{"frames 3\nframes 2\n", 0, 5}, Case{"frames 2\nexpect Nobody active\n", 1, 2}}) {
        ASSERT_EQ(run(c.script).code, c.code) << c.script;
        std::ifstream in(frameTimes);
        std::vector<double> ms;
        // Reading ends at the first thing that is not a number. The next check uses the
        // end-of-file flag to tell a finished file from one with other text in it.
        for (double t; in >> t;) ms.push_back(t);
        EXPECT_TRUE(in.eof()) << "only numbers: " << c.script;
        EXPECT_EQ(ms.size(), c.lines) << c.script;
        // Zero is allowed, since a very short frame can measure as no time at all.
        for (double t : ms) EXPECT_GE(t, 0) << c.script;
    }
    // The folder is not created, so the file cannot be opened. The script itself holds, which
    // makes the failed write the only reason for exit 1.
    frameTimes = dir / "no-such-folder" / "times.txt";
    Outcome r = run("frames 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find("cannot write the frame times"), std::string::npos) << r.messages;
}

// A missing file and a folder alike: nothing runs, and the run does not pass.
TEST_F(ScriptRunnerTest, AScriptThatIsNoFileCannotBeRead) {
    // The folder has a script's file name, so its name gives nothing away. On some systems a
    // folder can be opened like a file and fails only when read, which makes it a case of its own.
    fs::create_directories(dir / "folder.play");
    for (const char* name : {"none.play", "folder.play"}) {
        // The options are filled here and not through run, because run would first write a script
        // file. No content folder is given, since the refusal comes before the scenes are needed.
        app::Options o;
        o.headless = true;
        o.script = dir / name;
        std::ostringstream messages;
        EXPECT_EQ(app::runPlayScript(o, messages), 2) << name;
        EXPECT_NE(messages.str().find(std::string(name) + ":0: cannot read the script"),
                  std::string::npos)
            << messages.str();
    }
}

}  // namespace
