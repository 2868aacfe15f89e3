// The application's date, flags and quit, and the log with its captures and file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;

std::chrono::system_clock::time_point utc(int y, unsigned m, unsigned d, int hours, int minutes, int seconds) {
    // The slashes build a calendar date, and sys_days turns it into a count of days since 1970, to
    // which the time of day is added.
    const std::chrono::sys_days day = std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d);
    return day + std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

TEST(AppState, TodayIsTheUtcDateOfItsClock) {
    // The cases sit next to date changes: the last second of a leap day, the second after it, and
    // a late evening that a conversion to a zone east of UTC could push into the next year. Noon
    // on 1969-12-31 lies 43200 s before the epoch, so rounding the day count toward zero would
    // give 1970-01-01.
    const struct {
        std::chrono::system_clock::time_point now;
        CalendarDate date;
    } cases[] = {
        {utc(2024, 2, 29, 23, 59, 59), {2024, 2, 29}},
        {utc(2024, 3, 1, 0, 0, 0), {2024, 3, 1}},
        {utc(1999, 12, 31, 23, 30, 0), {1999, 12, 31}},
        {utc(1969, 12, 31, 12, 0, 0), {1969, 12, 31}},
    };
    Application app;
    for (const auto& c : cases) {
        app.set_clock([now = c.now] { return now; });
        const CalendarDate today = app.today_utc();
        EXPECT_EQ(today.year, c.date.year);
        EXPECT_EQ(today.month, c.date.month);
        EXPECT_EQ(today.day, c.date.day);
    }
    Application real;
    EXPECT_GE(real.today_utc().year, 2024) << "the default clock is the system's";
}

TEST(AppState, FlagsAndQuit) {
    Engine engine(test_settings());
    Application& app = engine.application();
    EXPECT_FALSE(app.is_debug_build());
    EXPECT_TRUE(app.internet_reachable());
    EXPECT_EQ(app.platform(), PlatformKind::desktop);
    app.set_debug_build(true);
    app.set_internet_reachable(false);
    EXPECT_TRUE(app.is_debug_build());
    EXPECT_FALSE(app.internet_reachable());

    engine.run_frames(3);
    // The quit comes between frames, so none of the ten asked for next may run and the count stays
    // at 3.
    app.quit();
    EXPECT_TRUE(app.quit_requested());
    engine.run_frames(10);
    EXPECT_EQ(engine.time().frame_count(), 3) << "no frames after quit";
}

TEST(GameLog, CapturesSeeEveryLineWhileTheyLive) {
    log::info("before any capture");
    const LogCapture outer;
    {
        // While both captures live, a line goes to both. The inner one sees two lines; the outer
        // one also gets the error logged after the inner has ended, three in all.
        const LogCapture inner;
        log::info("coins 40");
        log::warning("low ammo");
        EXPECT_EQ(inner.lines().size(), 2u);
        EXPECT_EQ(inner.lines()[1].level, LogLevel::warning);
    }
    log::error("no ammo");
    ASSERT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.lines()[0].text, "coins 40");
    EXPECT_EQ(outer.lines()[2].level, LogLevel::error);
    EXPECT_TRUE(outer.contains("ammo"));
    EXPECT_EQ(outer.count("ammo"), 2);
    EXPECT_FALSE(outer.contains("before any capture"));
}

TEST(GameLog, FileGetsEveryLineWithItsLevel) {
    const TempFolder folder;
    const auto file = folder / "ridgeline.log";
    ASSERT_TRUE(log::open_file(file));
    // Turning off stderr must not affect the file. The switch is shared by the whole process, so
    // it is turned back on below for later tests.
    log::set_stderr(false);
    log::info("started");
    log::warning("no sound device");
    log::error("scene broken");
    // Closing comes before the file is read back, and the line logged afterwards must not appear
    // in it.
    log::close_file();
    log::set_stderr(true);
    log::info("after closing");

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Info lines are written bare; warnings and errors carry their level in front.
    EXPECT_THAT(lines, ElementsAre("started", "warning: no sound device", "error: scene broken"));
    // Opening reports failure by returning false and doesn't create the missing folders.
    EXPECT_FALSE(log::open_file(folder / "missing/folder/x.log"));
}

}  // namespace
}  // namespace rl::test
