/*
 * Awake makes a fixed choice, without asking the device.
 */
#include "app/shell/PlatformManager.h"

#include "engine/core/Node.h"

namespace Halvex {

void PlatformManager::Awake() {
    huaweiAR->SetActive(true);
    arkit->SetActive(false);
}

}  // namespace Halvex
