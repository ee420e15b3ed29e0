/*
 * Keeps the choice in one plain global without a lock, hence the single-thread rule.
 */
#include "platform/ar/ArEngineSelector.h"

namespace platform::ar {
namespace {
ArEngine selected = kHuaweiArEngine;
}

void ArEngineSelector::setAREngine(ArEngine engine) {
    selected = engine;
}

ArEngine ArEngineSelector::selectedEngine() {
    return selected;
}

}  // namespace platform::ar
