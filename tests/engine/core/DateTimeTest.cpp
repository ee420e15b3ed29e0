/*
 * Pins down the calendar arithmetic, text forms and zone handling of DateTime, a value made of a
 * tick count and a kind. Known tick counts anchor the constructor first; later tests go from
 * fields to ticks and back, walk whole years day by day, and check Unix seconds, AddSeconds and
 * Parse against known instants. Equality and ordering look at ticks alone, so the kind needs its
 * own checks wherever it matters. No test depends on another having run.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Ticks are 100 ns units counted from 0001-01-01, so a day holds 864,000,000,000 of them.
// 1970-01-01 lies 719,162 days in, and the product is the 621355968000000000 of the table. The
// last row is one second, 10,000,000 ticks, short of year 10000.
TEST(DateTime, KnownDatesHaveTheirTicks) {
    struct Case {
        DateTime time;
        std::int64_t ticks;
    };
    const Case kCases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621355968000000000},
        {DateTime(2000, 1, 1, 12, 0, 0), 630823248000000000},
        {DateTime(2020, 10, 20, 18, 0, 0), 637388136000000000},
        {DateTime(9999, 12, 31, 23, 59, 59), 3155378975990000000},
    };
    for (const auto& c : kCases) EXPECT_EQ(c.time.ticks(), c.ticks) << c.time.ToString();
    EXPECT_EQ(DateTime().ticks(), 0);
}

TEST(DateTime, FieldsComeBackFromTicks) {
    struct Case {
        int year, month, day, hour, minute, second;
        int dayOfYear;
        const char* text;
    };
    // Rows sit around the leap rules: 1900 divides by 100 but not by 400, so 1 March is day 60,
    // while in 2000 day 60 is still 29 February. For 2024-06-21 the sum is 31 + 29 + 31 + 30 + 31
    // + 21 = 173.
    const Case kCases[] = {
        {1, 1, 1, 0, 0, 0, 1, "0001-01-01 00:00:00"},
        {1900, 2, 28, 23, 59, 59, 59, "1900-02-28 23:59:59"},
        {1900, 3, 1, 0, 0, 0, 60, "1900-03-01 00:00:00"},
        {2000, 2, 29, 6, 7, 8, 60, "2000-02-29 06:07:08"},
        {2000, 12, 31, 12, 0, 0, 366, "2000-12-31 12:00:00"},
        {2023, 12, 31, 0, 0, 0, 365, "2023-12-31 00:00:00"},
        {2024, 6, 21, 4, 22, 0, 173, "2024-06-21 04:22:00"},
        {9999, 12, 31, 23, 59, 59, 365, "9999-12-31 23:59:59"},
    };
    for (const auto& c : kCases) {
        // The outer DateTime is built from the tick count alone, so the getters below have to
        // derive the fields from it.
        const DateTime time(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second).ticks());
        EXPECT_EQ(time.year(), c.year) << c.text;
        EXPECT_EQ(time.month(), c.month) << c.text;
        EXPECT_EQ(time.day(), c.day) << c.text;
        EXPECT_EQ(time.hour(), c.hour) << c.text;
        EXPECT_EQ(time.minute(), c.minute) << c.text;
        EXPECT_EQ(time.second(), c.second) << c.text;
        EXPECT_EQ(time.dayOfYear(), c.dayOfYear) << c.text;
        EXPECT_EQ(time.ToString(), c.text);
    }
}

TEST(DateTime, CalendarWalksDayByDayAcrossCycleEnds) {
    struct Case {
        int year;
        int days;
    };
    // Years that end a 4-, 100- or 400-year cycle, and ordinary ones.
    const Case kCases[] = {{1, 365},    {4, 366},    {100, 365},  {400, 366}, {1900, 365},
                           {2000, 366}, {2023, 365}, {2024, 366}, {9998, 365}};
    // 9998 is the last year walked because the checks need the first day of the following year,
    // and 9999 has none in range.
    for (const auto& c : kCases) {
        DateTime day(c.year, 1, 1);
        int count = 0;
        while (day.year() == c.year) {
            ++count;
            EXPECT_EQ(day.dayOfYear(), count) << day.ToString();
            EXPECT_EQ(DateTime(day.year(), day.month(), day.day()), day) << day.ToString();
            // Adding raw ticks bypasses month lengths, so the next day number must either go up by
            // one or fall back to 1 when the month changes.
            const DateTime next(day.ticks() + DateTime::kTicksPerDay);
            EXPECT_EQ(next.day(), next.month() == day.month() ? day.day() + 1 : 1)
                << day.ToString();
            day = next;
        }
        // The walk leaves the year on the first day that no longer belongs to it. A day skipped or
        // repeated on the way would show up in this count.
        EXPECT_EQ(count, c.days) << c.year;
        EXPECT_EQ(day, DateTime(c.year + 1, 1, 1)) << c.year;
    }
}

TEST(DateTime, UnixSecondsConvertBothWays) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1.5e9).ToString(), "2017-07-14 02:40:00");
    // The kind is a label here and shifts nothing: -1 with Local still reads as the second before
    // 1970 on the UTC clock.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1, DateTimeKind::Local).ToString(), "1969-12-31 23:59:59");
    EXPECT_EQ(DateTime::FromUnixSeconds(-1, DateTimeKind::Local).kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(2000, 1, 1).ToUnixSeconds(), 946684800.0);
    // A quarter second is exact in binary and equals 2,500,000 whole ticks, so exact equality can
    // be asked for.
    EXPECT_EQ(DateTime::FromUnixSeconds(1718943720.25).ToUnixSeconds(), 1718943720.25);
}

// 0.4e-7 s is 0.4 of a tick and vanishes, while 0.6e-7 s becomes one tick. The negative case must
// give -1, which plain truncation towards zero would miss.
TEST(DateTime, AddSecondsRoundsToTheNearestTick) {
    const DateTime start(2000, 1, 1);
    EXPECT_EQ(start.AddSeconds(0.5).ticks() - start.ticks(), 5'000'000);
    EXPECT_EQ(start.AddSeconds(0.4e-7).ticks(), start.ticks());
    EXPECT_EQ(start.AddSeconds(0.6e-7).ticks() - start.ticks(), 1);
    EXPECT_EQ(start.AddSeconds(-0.6e-7).ticks() - start.ticks(), -1);
    EXPECT_EQ(start.AddSeconds(-1).ToString(), "1999-12-31 23:59:59");
    // 2000 is a leap year, so it takes 366 days to reach the next 1 January.
    EXPECT_EQ(start.AddSeconds(366.0 * 86'400).ToString(), "2001-01-01 00:00:00");
    EXPECT_EQ(DateTime(5, DateTimeKind::Local).AddSeconds(1).kind(), DateTimeKind::Local);
}

TEST(DateTime, SecondsSinceIsTheTickDifference) {
    const DateTime start(2020, 10, 20, 18, 0, 0, DateTimeKind::Local);
    const DateTime end(2020, 10, 20, 18, 1, 39, DateTimeKind::Local);
    EXPECT_EQ(end.SecondsSince(start), 99.0);
    EXPECT_EQ(start.SecondsSince(end), -99.0);
    EXPECT_DOUBLE_EQ(start.AddSeconds(0.25).SecondsSince(start), 0.25);
}

TEST(DateTime, ParsesTheDocumentedForms) {
    const auto spaced = DateTime::Parse("2020-10-20 18:00:00");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->ticks(), 637388136000000000);
    EXPECT_EQ(spaced->kind(), DateTimeKind::Unspecified);

    const auto utc = DateTime::Parse("2020-10-20T18:00:00Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->ticks(), 637388136000000000);
    EXPECT_EQ(utc->kind(), DateTimeKind::Utc);

    const auto leap = DateTime::Parse("2000-02-29T23:59:59");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->ToString(), "2000-02-29 23:59:59");
    // Text from ToString must be accepted by Parse. Both sides are optionals, so a failed parse
    // would compare unequal.
    EXPECT_EQ(DateTime::Parse(leap->ToString()), leap);
}

// The layout is strict: zero-padded fields, fixed separators, nothing before or after. Well-formed
// text is still refused when a field is out of range, as with month 13, second 60 or 29 February
// 2019.
TEST(DateTime, ParseRejectsEverythingElse) {
    const char* kTexts[] = {
        "",
        "2020-10-20",
        "2020-10-20 18:00",
        "2020-1-20 18:00:00",
        "2020/10/20 18:00:00",
        "2020-10-20X18:00:00",
        "2020-10-20 18:00:00z",
        "2020-10-20 18:00:00.5",
        "2020-10-20 18:00:00 ",
        " 2020-10-20 18:00:00",
        "+020-10-20 18:00:00",
        "0000-01-01 00:00:00",
        "2020-13-01 00:00:00",
        "2020-00-01 00:00:00",
        "2019-02-29 00:00:00",
        "2020-04-31 00:00:00",
        "2020-10-20 24:00:00",
        "2020-10-20 18:60:00",
        "2020-10-20 18:00:60",
        "２０２０-10-20 18:00:00",
    };
    for (const char* text : kTexts) EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
}

TEST(DateTime, ComparesByTicksWhateverTheKind) {
    const DateTime gate(2020, 10, 20, 18, 0, 0);
    const DateTime sameLocal(2020, 10, 20, 18, 0, 0, DateTimeKind::Local);
    const DateTime sameUtc(2020, 10, 20, 18, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(sameLocal, gate);
    EXPECT_EQ(sameUtc, sameLocal);
    EXPECT_FALSE(sameLocal > gate);
    // 1e-7 s is exactly one tick, the smallest step that can make two times differ.
    EXPECT_TRUE(sameLocal.AddSeconds(1e-7) > gate);
    EXPECT_TRUE(DateTime(2020, 10, 20, 17, 59, 59, DateTimeKind::Utc) < gate);
}

// The offset is minutes east of UTC: 480 takes 12:22 back to 04:22, and -90 moves midnight forward
// to 01:30. The second case has no stated kind and is converted like a local time.
TEST(DateTime, ToUniversalSubtractsTheZoneOffset) {
    const DateTime local(2024, 6, 21, 12, 22, 0, DateTimeKind::Local);
    const DateTime utc = local.ToUniversal(/*utcOffsetMinutes=*/480);
    EXPECT_EQ(utc.ToString(), "2024-06-21 04:22:00");
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).ToUniversal(-90).ToString(), "2024-01-01 01:30:00");
    // A time already marked Utc comes back unchanged, so converting twice does not subtract the
    // offset twice.
    EXPECT_EQ(utc.ToUniversal(480), utc);
    EXPECT_EQ(utc.ToUniversal(480).ToString(), "2024-06-21 04:22:00");
}

TEST(DateTimeDeathTest, InvalidCalendarFieldsAssert) {
    // The threadsafe style starts the test program afresh for the dying statement instead of
    // continuing in a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_DEBUG_DEATH expects the death only where NDEBUG is not defined; with NDEBUG the
    // statement simply runs.
    EXPECT_DEBUG_DEATH(DateTime(2019, 2, 29), "range");
    EXPECT_DEBUG_DEATH(DateTime(2020, 1, 1, 24, 0, 0), "range");
    EXPECT_DEBUG_DEATH(DateTime(10000, 1, 1), "range");
    EXPECT_DEBUG_DEATH(DateTime(9999, 12, 31).AddSeconds(86'400), "range");
}

}  // namespace
}  // namespace engine
