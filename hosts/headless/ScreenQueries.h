#pragma once
// What the runner's waits and checks read of the screen and the phone. Main thread.

#include <functional>
#include <string>

namespace hosts {

// A record matches KIND when KIND is its kind or part of its line
// (`expect-record toast`, `expect-record "type=\"splash\""`). With `all`, every record's
// line is added to it.
long long CountRecords(const std::string& what, std::string* all = nullptr);
// Whether a visible text holds `pred`; covered texts count: a dimming overlay still lets the
// user read what lies under it.
bool AnyText(const std::function<bool(const std::string&)>& pred);

}  // namespace hosts
