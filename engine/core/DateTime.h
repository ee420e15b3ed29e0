#pragma once
// DateTime: a point in time as 100-ns ticks since 0001-01-01 00:00:00, with a kind
// (local, UTC or unspecified) that is carried along but never used in comparisons:
// two date-times compare by their ticks only, as the app's platform does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    DateTime() = default;
    // Ticks outside years 1 to 9999 are a programmer error (asserted).
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Calendar fields in the proleptic Gregorian calendar; out-of-range fields are a
    // programmer error (asserted), not clamped.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss", with an optional trailing "Z"
    // (which makes the kind Utc). Anything else gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);
    // Seconds since 1970-01-01 00:00:00, rounded to the nearest tick.
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

    std::int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfYear() const;
    double ToUnixSeconds() const;
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    // Rounded to the nearest tick; the kind is kept. Leaving years 1 to 9999 is a
    // programmer error (asserted); release builds clamp to that range.
    DateTime AddSeconds(double seconds) const;
    // Elapsed seconds from `earlier` to this one (negative when `earlier` is later),
    // computed as the engine's time spans do; kinds are ignored.
    double SecondsSince(const DateTime& earlier) const;
    // This local or unspecified time as UTC, given the zone's offset east of UTC in
    // minutes (+480 for China); a Utc value is returned unchanged.
    DateTime ToUniversal(int utcOffsetMinutes) const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
