// Any bytes as the page the phone's web view shows: it is laid out and drawn, at its top and
// scrolled to its end, with a height that is a number of pixels, and draws only finite
// things.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/DrawList.h"
#include "hosts/overlays/WebPage.h"
#include "platform/android/framework/WebViewScreen.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckDrawn(const engine::DrawList& list) {
    for (const engine::GlyphRun& run : list.glyphRuns) {
        Require(std::isfinite(run.origin.x) && std::isfinite(run.origin.y));
        Require(std::isfinite(run.size) && run.size >= 0);
    }
}

// Where the page is written for the web view to read; gone when the program ends.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("halvex-fuzz-web-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    static hosts::WebPage page;
    static unsigned long runs = 0;
    // Another name each run: the page is read again only when its address changes.
    const std::filesystem::path file =
        folder.path / ("page-" + std::to_string(runs++ % 2) + ".html");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::android::WebViewScreen& screen = platform::android::WebViewScreen::Get();
    screen.Reset();
    screen.Show("file://" + file.string(), 0, 0, 1080, 1920);
    for (int pass = 0; pass < 2; ++pass) {
        engine::DrawList list;
        list.width = 1080;
        list.height = 2340;
        page.AddTo(list);
        const float height = page.contentHeight();
        Require(std::isfinite(height) && height >= 0);
        CheckDrawn(list);
        screen.Scroll(height);
    }
    std::filesystem::remove(file);
    return 0;
}
