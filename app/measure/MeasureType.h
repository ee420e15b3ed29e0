#pragma once
// MeasureType: which measurement or tool the measuring screen runs. Length to Volume are
// the point-based measurements of Nodes; Level to SunPosition are tools with panels of
// their own. Count is the number of types (the tool menu reads it as Length).

namespace Halvex {

enum class MeasureType : int {
    Length = 0,
    Height = 1,
    Area = 2,
    Circle = 3,
    Volume = 4,
    Level = 5,
    WifiSignal = 6,
    Visual = 7,
    Astigmatism = 8,
    Achromatopsia = 9,
    Hearing = 10,
    GpsArea = 11,
    RespiratoryRate = 12,
    SunPosition = 13,
    Count = 14,
};

// True for Level to SunPosition.
constexpr bool IsToolType(MeasureType type) {
    return type >= MeasureType::Level && type <= MeasureType::SunPosition;
}

}  // namespace Halvex
