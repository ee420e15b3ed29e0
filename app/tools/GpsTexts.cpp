/*
 * Formats a length or area with two decimals, taking the larger unit only strictly above its
 * limit, so exactly 1000 m stays in metres.
 */
#include "app/tools/GpsTexts.h"

#include "engine/text/Format.h"

namespace Halvex {

std::string GpsTexts::LengthText(double metres) {
    if (metres > 1000) return engine::FormatNumber(metres / 1000, "0.00") + "km";
    return engine::FormatNumber(metres, "0.00") + "m";
}

std::string GpsTexts::AreaText(double squareMetres) {
    if (squareMetres > 1000000) return engine::FormatNumber(squareMetres / 1000000, "0.00") + "k㎡";
    return engine::FormatNumber(squareMetres, "0.00") + "㎡";
}

}  // namespace Halvex
