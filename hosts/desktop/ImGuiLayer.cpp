#include "hosts/desktop/ImGuiLayer.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <string>

#include "engine/log/Log.h"
#include "hosts/desktop/Window.h"

namespace hosts::desktop {

namespace {

constexpr float kFontPixels = 16.0f;

// Everything the app and its log write: Latin with its symbols (³, ×, °), punctuation,
// arrows and shapes, and all of the CJK font's Chinese, Japanese and Korean blocks, not
// only the common characters (开屏 needs 屏).
const ImWchar kPanelRanges[] = {
    0x0020, 0x024F,  // Latin
    0x0370, 0x03FF,  // Greek (π, µ)
    0x0400, 0x04FF,  // Cyrillic
    0x2000, 0x2BFF,  // punctuation, super- and subscripts, letterlike, arrows, maths, shapes
    0x2E80, 0x2FDF,  // CJK radicals
    0x3000, 0x33FF,  // CJK symbols, kana, bopomofo, enclosed, compatibility (㎡)
    0x3400, 0x4DBF,  // CJK extension A
    0x4E00, 0x9FFF,  // CJK unified ideographs
    0xAC00, 0xD7A3,  // Hangul syllables
    0xF900, 0xFAFF,  // CJK compatibility ideographs
    0xFE30, 0xFE4F,  // CJK compatibility forms
    0xFF00, 0xFFEF,  // half- and full-width forms
    0,
};

// The file and face index of the font fontconfig picks for `family`; empty when none.
std::string FindFont(const char* family, int& index) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        FcChar8* matched = nullptr;
        // fontconfig answers with its nearest font even when the family is not installed, so the
        // matched name must contain "CJK" before the file is accepted.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(matched)).find("CJK") != std::string::npos) {
            // `path` belongs to the match, so it is copied before the pattern is destroyed. The
            // index tells which face to use in a file that holds several.
            file = reinterpret_cast<char*>(path);
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace

ImGuiLayer::ImGuiLayer(const Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's layout is fixed; nothing to keep
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The font has to be in the atlas before the first NewFrame builds it.
    LoadFont();
}

ImGuiLayer::~ImGuiLayer() {
    // The backends go first, in reverse order of their start, because both still use the ImGui
    // context.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::LoadFont() {
    ImGuiIO& io = ImGui::GetIO();
    int index = 0;
    const std::string file = FindFont("Noto Sans CJK SC", index);
    if (!file.empty()) {
        ImFontConfig config;
        config.FontNo = index;
        config.OversampleH = 1;  // a smaller atlas; the panel is not zoomed
        if (io.Fonts->AddFontFromFileTTF(file.c_str(), kFontPixels, &config, kPanelRanges)) {
            return;
        }
    }
    engine::Log::Warning(
        "[Simulator] no CJK font found; the side panel shows Chinese texts as '?'");
    io.Fonts->AddFontDefault();
}

bool ImGuiLayer::Process(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        event.button.button == SDL_BUTTON_LEFT) {
        leftDown_ = event.type == SDL_MOUSEBUTTONDOWN;
    }
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // The SDL backend polls the pointer at each frame, and not at all while the
            // window lacks pointer focus; the events keep the panel's hover current.
            io.MousePos =
                ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return false;
        case SDL_MOUSEBUTTONDOWN:
            io.MousePos =
                ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return Covers(io.MousePos.x, io.MousePos.y);
        case SDL_MOUSEWHEEL:
            return Covers(static_cast<float>(event.wheel.mouseX),
                          static_cast<float>(event.wheel.mouseY));
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

bool ImGuiLayer::Covers(float x, float y) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* w : g.Windows) {
        // The fallback window is never drawn; tooltips take no clicks.
        if (!w->Active || w->Hidden || w->IsFallbackWindow ||
            (w->Flags & ImGuiWindowFlags_NoMouseInputs)) {
            continue;
        }
        if (w->OuterRectClipped.Contains(ImVec2(x, y))) return true;
    }
    return false;
}

void ImGuiLayer::NewFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (leftDown_) ImGui::GetIO().MouseDown[0] = true;
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace hosts::desktop
