#pragma once
// Parse: numbers typed by the user, read culture-invariant. Pure functions, callable
// from any thread. On failure each returns false and sets `result` to 0, so callers
// can treat the result as "not a number" without reading anything half-parsed.
//
// White space means tab, line feed, vertical tab, form feed, carriage return and space
// only; anything else (an ideographic space, full-width digits) is just a bad character.

#include <string_view>

namespace engine {

// [white space] [+|-] digits [white space], fitting in 32 bits. Thousands separators,
// a decimal point or an exponent make it fail: " +12 " gives 12, "12.0" fails.
bool TryParseInt(std::string_view text, int& result);

// [white space] [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits] [white space].
// No thousands separators ("1,000" fails), no "NaN" or "Infinity"; a value too large for
// the type fails, one too small to tell from zero gives 0. The nearest value is taken.
bool TryParseDouble(std::string_view text, double& result);
bool TryParseFloat(std::string_view text, float& result);

}  // namespace engine
