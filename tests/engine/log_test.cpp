// Log levels: debug lines reach every sink but stderr only when verbose.
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace log = eng::log;

// Both lines reach the sink in each case, so only the stderr text tells the quiet run from the
// verbose one.
TEST(Log, DebugLinesReachSinksAndStderrOnlyWhenVerbose) {
    std::vector<std::pair<log::Level, std::string>> seen;
    int sink =
        log::addSink([&](log::Level l, std::string_view line) { seen.emplace_back(l, line); });
    struct Case {
        bool verbose;
        std::string stderrText;
    };
    for (const Case& c : {Case{false, "plain\n"}, Case{true, "every frame\nplain\n"}}) {
        SCOPED_TRACE(c.verbose);
        // One sink stays registered across both cases, so the list is emptied to make the count of
        // 2 below belong to this case alone.
        seen.clear();
        log::setVerbose(c.verbose);
        ::testing::internal::CaptureStderr();
        log::debug("every frame");
        log::info("plain");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.stderrText);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], std::pair(log::Level::Debug, std::string("every frame")));
    }
    log::setVerbose(false);
    // The sink writes into seen through a reference, so it has to be unregistered before seen goes
    // out of scope.
    log::removeSink(sink);
}

// A diagnostic written every frame folds on stderr into its first line and
// one more with its count; sinks still get every line.
TEST(Log, LinesThatDifferOnlyInTheirNumbersFoldOnStderr) {
    int seen = 0;
    int sink = log::addSink([&](log::Level, std::string_view) { ++seen; });
    log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    for (int frame = 1; frame <= 598; ++frame) log::debug("X1 :0." + std::to_string(frame));
    log::debug("X1 :5e-04");  // numbers in any of the forms a float is written in
    log::debug("X1 :-0.600");
    log::warning("a different line");
    log::warning("a different line");
    log::info("the end");
    log::flush();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "X1 :0.1\n"
              "X1 :-0.600 ... repeated 599 times\n"
              "warning: a different line\n"
              "warning: a different line ... repeated once\n"
              "the end\n");
    EXPECT_EQ(seen, 603);
    log::setVerbose(false);
    log::removeSink(sink);
}

}  // namespace
