/*
 * Converts between calendar fields, text, Unix seconds and a single tick count. Everything is
 * stored as ticks, so calendar fields are recomputed on each read by splitting the day number into
 * leap-year cycles. Parsing validates its input before constructing, because the constructors only
 * assert. Arithmetic works on ticks and builds a new value, leaving the original unchanged.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int kDaysPerYear = 365;
// The cycle lengths come to 1461, 36524 and 146097 days: a century loses one leap day, and every
// fourth century gets it back.
constexpr int kDaysPer4Years = kDaysPerYear * 4 + 1;
constexpr int kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr int kDaysPer400Years = kDaysPer100Years * 4 + 1;
constexpr std::int64_t kMaxTicks = 3'652'059LL * DateTime::kTicksPerDay - 1;  // 9999-12-31 end
// Days from 0001-01-01 to 1970-01-01: 1969 * 365 + 492 - 19 + 4 = 719162.
constexpr std::int64_t kUnixEpochTicks = 719'162LL * DateTime::kTicksPerDay;

// Days before each month, with the year's total as a thirteenth entry, so that month lengths can
// be had by subtraction and the search in ToCivil stops at December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

const int* DaysToMonth(int year) {
    return IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

bool IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int* days = DaysToMonth(year);
    return day <= days[month] - days[month - 1];
}

bool IsValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t DateToTicks(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // Counts days in the full years before this one, then adds the days within it. For 2024-03-01,
    // y is 2023: 738395 + 505 - 20 + 5 = 738885, plus 60 days before March, gives day 738945. The
    // fields must already be valid, since month indexes the table.
    const std::int64_t days =
        y * kDaysPerYear + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
    return days * DateTime::kTicksPerDay;
}

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Splits the day count into 400-, 100-, 4- and 1-year cycles; the last year of each
// cycle is the one that may be a day longer.
CivilDate ToCivil(std::int64_t ticks) {
    // Day 738945 splits into 5 * 400 years (8460 left), 0 centuries, 5 * 4 years (1155 left) and 3
    // years (60 left). That is year 2024, day of year 61, so March 1.
    int n = static_cast<int>(ticks / DateTime::kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle would otherwise count as a fifth century. For 2000-12-31
    // the remainder is 146096, and 146096 / 36524 is 4; capping at 3 keeps the day in year 2000.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    // The same cap for the last day of a leap year: 1460 / 365 is 4, but the day belongs to the
    // fourth year as day index 365.
    if (y1 == 4) y1 = 3;
    n -= y1 * kDaysPerYear;
    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const int* days = DaysToMonth(date.year);
    int month = 1;
    while (n >= days[month]) ++month;
    date.month = month;
    date.day = n - days[month - 1] + 1;
    return date;
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    // There is no bounds check, so the caller must ensure that the text reaches pos + count. Signs
    // and spaces are rejected, and on failure `value` may hold a partial number.
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

void AppendPadded(std::string& out, int value, int width) {
    // Four characters fit the widest field, the year, so width must not exceed 4. Digits are
    // filled from the right: 7 with width 2 becomes "07".
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10) {
        digits[i] = static_cast<char>('0' + value % 10);
    }
    out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    assert(ticks >= 0 && ticks <= kMaxTicks && "ticks out of the calendar's range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : kind_(kind) {
    assert(IsValidDate(year, month, day) && "calendar date out of range");
    assert(IsValidTime(hour, minute, second) && "time of day out of range");
    ticks_ = DateToTicks(year, month, day) + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    constexpr std::size_t kLength = 19;  // yyyy-MM-dd HH:mm:ss
    DateTimeKind kind = DateTimeKind::Unspecified;
    // The suffix is removed before the length test, so both forms go through the same
    // fixed-position checks.
    if (text.size() == kLength + 1 && text.back() == 'Z') {
        kind = DateTimeKind::Utc;
        text.remove_suffix(1);
    }
    // An exact length makes all the indexing below valid and rejects fractions of a second and
    // trailing text.
    if (text.size() != kLength) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
        !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
        !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // Digits alone can still spell 2023-02-29 or 24:00:00; such values must be stopped here,
    // before the constructor asserts on them.
    if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // AddSeconds supplies the rounding and the range handling; negative seconds give times before
    // 1970.
    return DateTime(kUnixEpochTicks, kind).AddSeconds(seconds);
}

int DateTime::year() const {
    return ToCivil(ticks_).year;
}
int DateTime::month() const {
    return ToCivil(ticks_).month;
}
int DateTime::day() const {
    return ToCivil(ticks_).day;
}
int DateTime::dayOfYear() const {
    return ToCivil(ticks_).dayOfYear;
}
int DateTime::hour() const {
    // The division gives whole hours since the starting midnight, and the remainder by 24 drops
    // the full days. Minutes and seconds work alike.
    return static_cast<int>(ticks_ / kTicksPerHour % 24);
}
int DateTime::minute() const {
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks_ - kUnixEpochTicks) / kTicksPerSecond;
}

std::string DateTime::ToString() const {
    // The date is split once and reused for three fields. Neither the kind nor fractions of a
    // second are written, so parsing the text of a Utc value gives an Unspecified one.
    const CivilDate date = ToCivil(ticks_);
    std::string out;
    out.reserve(19);
    AppendPadded(out, date.year, 4);
    out += '-';
    AppendPadded(out, date.month, 2);
    out += '-';
    AppendPadded(out, date.day, 2);
    out += ' ';
    AppendPadded(out, hour(), 2);
    out += ':';
    AppendPadded(out, minute(), 2);
    out += ':';
    AppendPadded(out, second(), 2);
    return out;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * kTicksPerSecond);
    // NaN fails both comparisons and so counts as out of range; since it is not above 0 either,
    // the clamp below sends it to tick 0.
    const bool inRange =
        delta >= -static_cast<double>(ticks_) && delta <= static_cast<double>(kMaxTicks - ticks_);
    assert(inRange && "date-time moved out of the calendar's range");
    // Release builds clamp rather than convert an out-of-range double (or NaN). The
    // bounds above are rounded to double, so the sum is clamped once more in integers.
    if (!inRange) return DateTime(delta > 0 ? kMaxTicks : 0, kind_);
    const std::int64_t ticks = ticks_ + static_cast<std::int64_t>(delta);
    return DateTime(std::clamp<std::int64_t>(ticks, 0, kMaxTicks), kind_);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Multiplying by the reciprocal, as the engine's time spans do.
    constexpr double kSecondsPerTick = 1.0 / kTicksPerSecond;
    return static_cast<double>(ticks_ - earlier.ticks_) * kSecondsPerTick;
}

DateTime DateTime::ToUniversal(int utcOffsetMinutes) const {
    // Local and Unspecified are both treated as local time. With an offset of 480, 08:00 becomes
    // 00:00 UTC on the same day. The result must stay within the calendar's range, which the
    // constructor asserts.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - utcOffsetMinutes * kTicksPerMinute, DateTimeKind::Utc);
}

}  // namespace engine
