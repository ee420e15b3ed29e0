/*
 * Library path for Trig32: the double result, rounded once to float.
 */
#include "app/tools/Trig32.h"

namespace Halvex {

float Trig32::LibrarySin(double t) {
    return static_cast<float>(std::sin(t));
}

float Trig32::LibraryCos(double t) {
    return static_cast<float>(std::cos(t));
}

}  // namespace Halvex
