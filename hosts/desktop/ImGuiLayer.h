#pragma once
// ImGuiLayer: a Dear ImGui context on the simulator's window, with the SDL2 and OpenGL3
// backends and a font that covers the app's Chinese texts (found by fontconfig; ImGui's
// own font when none is found). Main thread.

#include <SDL2/SDL.h>

namespace hosts::desktop {

class Window;

class ImGuiLayer {
public:
    explicit ImGuiLayer(const Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // True when the panel wants this event for itself: typing while it has the keyboard,
    // a click or the wheel where one of its windows is (decided by the event's own
    // position, never by where the panel last saw the pointer).
    bool Process(const SDL_Event& event);
    void NewFrame();
    void Render();

private:
    void LoadFont();
    // Whether a window the panel drew in its last frame lies at (x, y).
    static bool Covers(float x, float y);

    // The left button as the event stream has it: the backend reads SDL's own button
    // state, which events pushed into the queue (a replayed or synthetic drag) never set.
    bool leftDown_ = false;
};

}  // namespace hosts::desktop
