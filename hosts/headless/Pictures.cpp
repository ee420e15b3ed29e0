/*
 * Draws a listed frame offscreen and saves it as a PNG, with the picture's two failures, no
 * drawing context and no memory, turned into error texts when saving.
 */
#include "hosts/headless/Pictures.h"

#include <new>
#include <stdexcept>

namespace hosts {

Pictures::Pictures(AppHost& host) : frame_(host), picture_(host) {}

const gfx::Picture& Pictures::Capture() {
    return picture_.Draw(frame_.list());
}

const gfx::Picture& Pictures::CaptureNow() {
    // Lists the screen again first, since the frame's own list may be older than what its end
    // changed.
    frame_.Relist();
    return Capture();
}

bool Pictures::Save(const std::filesystem::path& file, std::string& error, int width) {
    try {
        const gfx::Picture& picture = CaptureNow();
        // Full-size shots come often and favour speed; scaled-down ones are kept, so small.
        if (width > 0 && width < picture.width)
            return picture.ScaledToWidth(width).SavePng(file, error, 9);
        return picture.SavePng(file, error, 1);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    } catch (const std::bad_alloc&) {
        error = "cannot write '" + file.string() + "': out of memory";
        return false;
    }
}

}  // namespace hosts
