#pragma once
// Window: the simulator's SDL2 window with its OpenGL 3.3 core context (functions through
// libepoxy). Owns SDL's video subsystem for its lifetime. Main thread.

#include <SDL2/SDL.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace hosts::desktop {

// No window could open (no video driver, no OpenGL 3.3 core context).
struct WindowUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Window {
public:
    // Opens a resizable window; throws WindowUnavailable with SDL's reason on failure.
    Window(const char* title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // The drawable size in pixels (equal to the window size on X11).
    void Size(int& width, int& height) const;
    void Present();
    // The finished picture in the back buffer, RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace hosts::desktop
