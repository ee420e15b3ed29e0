#pragma once
// ImageAnimation: flips `image` through `sprites`, one picture every 0.04 s (25 a
// second), from its start until it is destroyed, also while its node is hidden. The
// timer runs on game time on the main thread.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"

namespace engine {
class Image;
}

namespace Halvex {

class ImageAnimation : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // The next picture to show.
    int index = 0;

    static constexpr float kFramePeriod = 0.04f;

    // Starts the timer: the first picture shows in this frame, the next ones every
    // kFramePeriod.
    void Start() override;
    // Cancels the timer.
    void OnDestroy() override;
    // Shows sprites[index] and moves index on, back to 0 after the last picture. Without
    // an image or pictures there is nothing to show and nothing changes.
    void PlayAnimation();
};

}  // namespace Halvex
