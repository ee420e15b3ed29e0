/*
 * Keeps the one shaper pointer, null at first, that Install replaces and Current hands back.
 */
#include "engine/text/TextShaper.h"

namespace engine {
namespace {

TextShaper*& Installed() {
    static TextShaper* shaper = nullptr;
    return shaper;
}

}  // namespace

TextShaper* TextShaper::Current() {
    return Installed();
}

void TextShaper::Install(TextShaper* shaper) {
    Installed() = shaper;
}

}  // namespace engine
