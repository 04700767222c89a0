// The analytics log's JSON Lines: field order, parameter order, escaping, appending to the data
// directory, and a file that cannot be written.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/store/StoreTestSupport.h"

namespace {
// Checks the analytics log by the strings it formats and the files it leaves behind. The log is
// one shared object, so a directory, size bound or recent line set in one test would still be
// there in the next; the fixture puts these back after each test. The formatting tests need no
// file, while the file tests point the log at a scratch directory first, append lines and then
// read the files back. Append's return value says whether a line was kept.
class AnalyticsLogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // This runs even when an ASSERT ends a test early, which a reset at the end of the test body
    // would not.
    AnalyticsLog::Shared().SetBounds(AnalyticsLog::MAX_FILE_BYTES, AnalyticsLog::FREE_SPACE_RESERVE);
    AnalyticsLog::Shared().SetDataDirectory("");
    AnalyticsLog::Shared().ClearRecent();
  }
};
}  // namespace

TEST_F(AnalyticsLogTest, ALineKeepsFieldAndParameterOrderAndEscapesText) {
  EXPECT_EQ(AnalyticsLog::FormatLine("T", "events", "level_finish",
                                     {{"result", std::string("win")}, {"level_number", 12}, {"a\"b", std::string("x\\y\n\x01")}}),
            R"({"time":"T","service":"events","event":"level_finish","parameters":{"result":"win","level_number":12,"a\"b":"x\\y\n\u0001"}})");
  EXPECT_EQ(AnalyticsLog::FormatLine("T", "progression", "start", {}),
            R"({"time":"T","service":"progression","event":"start","parameters":{}})");
  const std::string now = AnalyticsLog::UtcNow();
  // Ten characters of date, the T, eight of time, a point, three digits and the Z make 24. The
  // ASSERT guards the indexing below.
  ASSERT_EQ(now.size(), 24u) << now;  // 2024-05-01T09:30:00.125Z
  EXPECT_EQ(now[10], 'T');
  EXPECT_EQ(now.back(), 'Z');
}

TEST_F(AnalyticsLogTest, TimesReadAsTheCalendarDoes) {
  EXPECT_EQ(AnalyticsLog::FormatUtc(0), "1970-01-01T00:00:00.000Z");
  // 2000 is divisible by 400 and so has a February 29; the last three digits, 123, are the
  // milliseconds.
  EXPECT_EQ(AnalyticsLog::FormatUtc(951825600123), "2000-02-29T12:00:00.123Z");
  // Times before 1970 must round down: -1 ms is second -1 plus 999 ms, not second 0.
  EXPECT_EQ(AnalyticsLog::FormatUtc(-1), "1969-12-31T23:59:59.999Z");
  // Every 6 days 7 hours and a bit from 1901 to 2199, leap days and century years among them.
  for (long long s = -2145916800LL; s < 7258118400LL; s += 544321) {
    const std::time_t t = static_cast<std::time_t>(s);
    std::tm utc{};
    ASSERT_TRUE(gmtime_r(&t, &utc));
    char expected[32];
    // strftime knows no milliseconds, so .042 is plain text here and matches the 42 added below,
    // for negative seconds too.
    std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M:%S.042Z", &utc);
    ASSERT_EQ(AnalyticsLog::FormatUtc(s * 1000 + 42), expected) << s;
  }
}

TEST_F(AnalyticsLogTest, LinesAreAppendedToTheDataDirectory) {
  ScratchDirectory dir;
  // The test makes neither of these two directories; the log has to.
  const std::string data = dir / "nested/data";
  AnalyticsLog& log = AnalyticsLog::Shared();
  log.SetDataDirectory(data);
  EXPECT_EQ(log.Path(), data + "/analytics.jsonl");
  EXPECT_TRUE(log.Append("events", "level_start", {{"level_number", 1}}));
  log.SetDataDirectory(data);  // a second run appends to the same file
  EXPECT_TRUE(log.Append("events", "level_restart", {{"level_number", 1}}));
  const std::string text = ReadFile(log.Path());
  // An ASSERT, because back() on an empty string below would be undefined.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_LT(text.find("level_start"), text.find("level_restart"));
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(AnalyticsLogTest, AFileThatCannotBeWrittenFailsEveryLineWithOneWarning) {
  ScratchDirectory dir;
  WriteFile(dir / "blocker", "a file where the directory should be");
  AnalyticsLog& log = AnalyticsLog::Shared();
  log.SetDataDirectory(dir / "blocker");
  LogCapture capture;
  EXPECT_FALSE(log.Append("events", "level_start", {}));
  EXPECT_FALSE(log.Append("events", "level_finish", {}));
  EXPECT_EQ(capture.Count(LogLevel::WARNING, "Analytics log: cannot write to"), 1);
  // Made to fail on purpose, it fails quietly: the caller reports it.
  log.SetDataDirectory("");
  log.SetFailing(true);
  EXPECT_FALSE(log.Append("events", "level_start", {}));
  log.SetFailing(false);
  EXPECT_TRUE(log.Append("events", "level_start", {}));
  // Still only the warning from the unwritable directory: the forced failure added no line of its
  // own.
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(AnalyticsLogTest, TheFileIsBoundedAndKeepsTheNewestLines) {
  ScratchDirectory dir;
  AnalyticsLog& log = AnalyticsLog::Shared();
  // A reserve of 0 keeps the machine's real free space out of this test.
  log.SetBounds(1000, 0);
  log.SetDataDirectory(dir.Path());
  // A line takes about 110 bytes, so 40 lines are some 4400 bytes, while the two files together
  // may hold 2000. The first lines must therefore be dropped.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(log.Append("events", "level_start", {{"level_number", i}}));
  const std::string newest = ReadFile(dir / "analytics.jsonl");
  const std::string older = ReadFile(dir / "analytics.1.jsonl");
  EXPECT_LE(newest.size(), 1000u);
  EXPECT_LE(older.size(), 1000u);
  EXPECT_NE(newest.find("\"level_number\":39}"), std::string::npos);
  EXPECT_EQ(newest.back(), '\n');
  EXPECT_EQ(older.back(), '\n');
  // Both files start with a brace and end with a line end, so no line is split between them.
  EXPECT_EQ(newest.front(), '{');
  EXPECT_EQ(older.front(), '{');
  EXPECT_EQ(older.find("\"level_number\":0}"), std::string::npos) << "the oldest lines went";
}

TEST_F(AnalyticsLogTest, ANearlyFullDiskIsLeftToTheSavedProgress) {
  ScratchDirectory dir;
  AnalyticsLog& log = AnalyticsLog::Shared();
  log.SetDataDirectory(dir.Path());
  log.SetBounds(AnalyticsLog::MAX_FILE_BYTES, LLONG_MAX);  // no disk has that much free
  LogCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(log.Append("events", "level_start", {{"level_number", i}}));
  EXPECT_EQ(capture.Count(LogLevel::WARNING, "nearly full"), 1);
  EXPECT_EQ(ReadFile(dir / "analytics.jsonl"), "");
  log.SetBounds(AnalyticsLog::MAX_FILE_BYTES, 0);  // room again
  EXPECT_TRUE(log.Append("events", "level_start", {{"level_number", 3}}));
  EXPECT_NE(ReadFile(dir / "analytics.jsonl").find("\"level_number\":3}"), std::string::npos);
}
