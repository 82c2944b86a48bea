// The play-script runner's record of log lines: bounded over a long run, and
// never letting a check hold on lines it no longer keeps.
#include "app/log_record.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Seen = app::LogRecord::Seen;

// A line written again and again is kept once; each check looks at what came
// after the previous check of the same line.
TEST(LogRecord, KeepsALineWrittenAgainOnceAndTellsWhenItCameBack) {
    app::LogRecord log;
    for (int i = 0; i < 100000; ++i) log.add("tick");
    log.add("other");
    EXPECT_EQ(log.written(), 100001u);
    EXPECT_EQ(log.kept(), 2u);
    EXPECT_EQ(log.writtenSinceLastCheck("tick"), Seen::Yes);
    EXPECT_EQ(log.writtenSinceLastCheck("tick"), Seen::No) << "nothing since the previous check";
    log.add("other");
    EXPECT_EQ(log.writtenSinceLastCheck("tick"), Seen::No);
    log.add("tick");
    EXPECT_EQ(log.writtenSinceLastCheck("tick"), Seen::Yes);
    EXPECT_EQ(log.writtenSinceLastCheck("never"), Seen::No);
    EXPECT_EQ(log.everWritten("other"), Seen::Yes);
    EXPECT_EQ(log.everWritten("never"), Seen::No);
}

// Past the bound, new lines are counted but not kept: what is kept still
// answers, and whatever might be among the rest is not known, never "no".
TEST(LogRecord, PastItsBoundNewLinesAreNotKeptAndChecksSaySo) {
    app::LogRecord log(3);
    for (const char* line : {"a", "b", "c"}) log.add(line);
    EXPECT_EQ(log.writtenSinceLastCheck("a"), Seen::Yes);
    EXPECT_EQ(log.everWritten("d"), Seen::No) << "all kept so far";
    log.add("d");
    log.add("e");
    EXPECT_EQ(log.kept(), 3u);
    EXPECT_EQ(log.written(), 5u);
    EXPECT_EQ(log.everWritten("b"), Seen::Yes);
    EXPECT_EQ(log.everWritten("d"), Seen::Unknown);
    EXPECT_EQ(log.everWritten("never"), Seen::Unknown);
    EXPECT_EQ(log.writtenSinceLastCheck("e"), Seen::Unknown);
    EXPECT_EQ(log.writtenSinceLastCheck("e"), Seen::No) << "nothing at all written since";
    log.add("a");
    EXPECT_EQ(log.writtenSinceLastCheck("a"), Seen::Yes) << "a kept line is still told";
}

}  // namespace
