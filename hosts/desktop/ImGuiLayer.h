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

    // True when the panel wants this event for itself (typing, a click on the panel).
    bool Process(const SDL_Event& event);
    void NewFrame();
    void Render();

private:
    void LoadFont();

    // The left button as the event stream has it: the backend reads SDL's own button
    // state, which events pushed into the queue (a replayed or synthetic drag) never set.
    bool leftDown_ = false;
};

}  // namespace hosts::desktop
