#pragma once
// GpsTexts: the GPS-area tool's result texts. Pure functions, callable from any thread.

#include <string>

namespace Halvex {

class GpsTexts {
public:
    // A path length: above 1000 m in kilometres ("111.32km"), else in metres ("1000.00m").
    static std::string LengthText(double metres);
    // An enclosed area: above 1,000,000 m² in millions of them ("1.24k㎡"), else in
    // square metres ("12392.03㎡").
    static std::string AreaText(double squareMetres);
};

}  // namespace Halvex
