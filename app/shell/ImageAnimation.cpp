#include "app/shell/ImageAnimation.h"

#include "engine/ui/Image.h"

namespace Halvex {

void ImageAnimation::Start() {
    // The first picture now: a timer with no delay would first fire in the next frame when
    // the node is shown late in this one, which would draw this frame without a picture.
    PlayAnimation();
    InvokeRepeating(&ImageAnimation::PlayAnimation, kFramePeriod, kFramePeriod);
}

void ImageAnimation::OnDestroy() {
    CancelInvoke();
}

void ImageAnimation::PlayAnimation() {
    if (!image || sprites.empty()) return;
    // index must already lie within sprites; the wrap below keeps it there while the list does not
    // shrink.
    image->setSprite(sprites[static_cast<std::size_t>(index)]);
    ++index;
    if (index >= static_cast<int>(sprites.size())) index = 0;
}

}  // namespace Halvex
