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

}  // namespace
