/*
 * A repeating timer set up in Start calls PlayAnimation, which shows one picture and advances a
 * wrapping index.
 */
#include "app/shell/ImageAnimation.h"

#include "engine/ui/Image.h"

namespace Halvex {

void ImageAnimation::Start() {
    InvokeRepeating(&ImageAnimation::PlayAnimation, /*delay=*/0, kFramePeriod);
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
