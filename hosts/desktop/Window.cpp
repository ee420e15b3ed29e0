/*
 * Ties SDL's video subsystem, one window and its OpenGL context to the life of one object. A
 * picture is drawn into the back buffer, may be read out with ReadPixels(), and is then shown by
 * Present(); reading must come before the swap.
 */
#include "hosts/desktop/Window.h"

#include <epoxy/gl.h>

#include <cstring>
#include <string>

namespace hosts::desktop {

Window::Window(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw WindowUnavailable(std::string("SDL cannot start its video: ") + SDL_GetError());
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Covers both failures, since context_ stays null without a window. The reason is copied
    // before the cleanup can replace it, and the cleanup is done by hand because a throwing
    // constructor never runs the destructor.
    if (!context_) {
        const std::string reason = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowUnavailable("no OpenGL 3.3 core window: " + reason);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The simulator paces its own frames; a blocking swap would add a frame of latency.
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

std::vector<std::uint8_t> Window::ReadPixels(int& width, int& height) const {
    Size(width, height);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, to match the stride of width * 4 below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> line(stride);
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4 and rows 1 and 3 trade
    // places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rows.data() + y * stride;
        std::uint8_t* b = rows.data() + (height - 1 - y) * stride;
        std::memcpy(line.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, line.data(), stride);
    }
    return rows;
}

}  // namespace hosts::desktop
