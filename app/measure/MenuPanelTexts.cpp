// MenuPanel's texts: the tools' titles and the result label's number formats.

#include <iterator>

#include "app/measure/MenuPanel.h"
#include "engine/text/Format.h"

namespace Halvex {

namespace {

struct Titles {
    const char* selection;
    const char* afterDelete;
};

// Length to SunPosition. Delete calls the level tool by its other name.
constexpr Titles kTitles[] = {
    {"长度测量", "长度测量"},         {"高度测量", "高度测量"},
    {"面积测量", "面积测量"},         {"圆测量", "圆测量"},
    {"体积测量", "体积测量"},         {"角度测量", "水平测量"},
    {"WIFI信号测量", "WIFI信号测量"}, {"视力检测", "视力检测"},
    {"散光检测", "散光检测"},         {"色盲检测", "色盲检测"},
    {"听力检测", "听力检测"},         {"GPS面积测量", "GPS面积测量"},
    {"呼吸频率测量", "呼吸频率测量"}, {"太阳位置", "太阳位置"},
};
// Rows are found by position, so this catches a missing or extra row but not two swapped ones.
static_assert(std::size(kTitles) == static_cast<int>(MeasureType::Count));

// Uses the enum value as the row index. OnTools stores whatever int it gets in measureType, so the
// range check keeps such a value from reading outside the table.
const Titles* TitlesOf(MeasureType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(MeasureType::Count)) return nullptr;
    return &kTitles[index];
}

std::string Number(float value) {
    return engine::FormatNumber(value, "0.00");
}

}  // namespace

// The unit is picked before rounding: 1.001 gives "1.00m", while 0.256 gives "25.60cm".
std::string MenuPanel::LengthText(float metres) {
    if (metres > 1) return Number(metres) + "m";
    return Number(metres * 100) + "cm";
}

std::string MenuPanel::RadiusText(float r) {
    return "半径：" + LengthText(r);
}

std::string MenuPanel::AreaText(float area) {
    if (area > 1) return Number(area) + "㎡";
    // For example, 0.5 becomes "50.00d㎡" and 0.005 becomes "50.00c㎡".
    if (area > 0.01f) return Number(area * 100) + "d㎡";
    return Number(area * 10000) + "c㎡";
}

std::string MenuPanel::VolumeText(float v) {
    if (v > 1) return Number(v) + "m³";
    // Each unit step is a factor of 1000: 0.25 becomes "250.00dm³", 0.0005 "500.00cm³".
    if (v > 0.001f) return Number(v * 1000) + "dm³";
    return Number(v * 1000000) + "cm³";
}

// The layouts hand the result straight to SetResult, which builds a std::string, so their type
// must have a row.
const char* MenuPanel::SelectionTitle(MeasureType type) {
    const Titles* titles = TitlesOf(type);
    return titles ? titles->selection : nullptr;
}

const char* MenuPanel::DeleteTitle(MeasureType type) {
    const Titles* titles = TitlesOf(type);
    return titles ? titles->afterDelete : nullptr;
}

}  // namespace Halvex
