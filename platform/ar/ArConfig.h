#pragma once
// ArConfig: what the app asks the session to do, handed to ArSession::configure. The
// simulated engine always tracks the world (six degrees of freedom); the configuration
// chooses which planes it looks for. Plain value type.

namespace platform::ar {

enum class ArPlaneFindingMode {
    Disabled,
    Horizontal,  // upward- and downward-facing
    Vertical,
    HorizontalAndVertical,
};

struct ArConfig {
    ArPlaneFindingMode planeFindingMode = ArPlaneFindingMode::HorizontalAndVertical;
};

}  // namespace platform::ar
