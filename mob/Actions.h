#pragma once
// The handler types of the ad and analytics package. Handlers are parameterless, except
// the rewarded video's completion, which learns whether the user earned the reward. An
// empty handler is none: the package skips it.

#include <functional>

namespace Tovel::Mob {

using Action = std::function<void()>;
using BoolAction = std::function<void(bool)>;

}  // namespace Tovel::Mob
