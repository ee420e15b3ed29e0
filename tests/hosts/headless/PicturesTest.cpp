// Pixel checks of the phone screen, drawn offscreen, probed the way a person looks at it.

#include "hosts/headless/Pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "app/measure/AimPanel.h"
#include "app/measure/Line.h"
#include "app/shell/Global.h"
#include "app/tools/AchromatopsiaChart.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "hosts/common/PlanesView.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/StateDump.h"
#include "hosts/overlays/MapOverlay.h"
#include "hosts/overlays/MapView.h"
#include "hosts/overlays/NetworkAdOverlay.h"
#include "hosts/script/Script.h"
#include "platform/android/app/Map2D.h"
#include "platform/android/app/MapScreen.h"
#include "platform/android/framework/WebViewScreen.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using engine::Node;
using engine::Vector3;

// Hints seen already, so the measuring screen comes up bare.
const char* kHintsSeen = R"({"LENGTH_HINT_KEY": 0, "HEIGHT_HINT_KEY": 0, "AREA_HINT_KEY": 0,
  "CIRCLE_HINT_KEY": 0, "VOLUME_HINT_KEY": 0, "VISION_HINT_KEY": 0, "GPS_HINT_KEY": 0, "TOOLS_HINT_KEY": 0})";

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const gfx::Picture& p, int x, int y) {
    const std::uint32_t v = p.At(x, y);
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255),
            static_cast<int>((v >> 8) & 255)};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Counts the picture's pixels inside the screen rect (origin lower-left, y up) that `test` accepts.
int CountIn(const gfx::Picture& p, const engine::Rect& screen,
            const std::function<bool(Rgb)>& test) {
    int count = 0;
    const int x0 = std::max(0, static_cast<int>(screen.x)),
              x1 = std::min(p.width, static_cast<int>(screen.xMax()));
    const int y0 = std::max(0, static_cast<int>(screen.y)),
              y1 = std::min(p.height, static_cast<int>(screen.yMax()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += test(PixelAt(p, x, p.height - 1 - y)) ? 1 : 0;
    }
    return count;
}

template <class T>
T* FindComponent(const std::function<bool(T*)>& wanted) {
    engine::Engine& e = engine::Engine::Get();
    for (engine::Scene* scene : {&e.activeScene(), &e.keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            for (T* c : scene->root(i)->GetComponentsInChildren<T>()) {
                if (wanted(c)) return c;
            }
        }
    }
    return nullptr;
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        data_ = std::filesystem::temp_directory_path() /
                ("halvex-pictures-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        if (const char* assets = std::getenv("HALVEX_ASSETS")) engine::Resources::SetRoot(assets);
    }
    void TearDown() override {
        runner_.reset();
        pictures_.reset();
        host_.reset();
        std::filesystem::remove_all(data_);
    }

    // A fresh app in `scene`; with `pictures` the test draws through its own Pictures, else
    // the runner makes them as its script asks.
    void Start(const std::string& scene, const char* prefs = nullptr, bool pictures = true,
               bool transcript = false, std::vector<std::string> device = {}) {
        if (prefs) std::ofstream(data_ / "prefs.json") << prefs;
        hosts::HostOptions options;
        options.dataDir = data_;
        options.firstScene = scene;
        options.deviceSettings = std::move(device);
        if (const char* assets = std::getenv("HALVEX_ASSETS")) options.assetsDir = assets;
        host_ = std::make_unique<hosts::AppHost>(options);
        if (pictures) pictures_ = std::make_unique<hosts::Pictures>(*host_);
        runner_ = std::make_unique<hosts::Runner>(*host_, out_, err_, transcript);
    }

    int RunCode(const std::string& source) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        return script ? runner_->Run(*script) : -1;
    }

    // Runs `source`; a failing script fails the test (check with ASSERT_NO_FATAL_FAILURE).
    void Run(const std::string& source) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        ASSERT_TRUE(script) << error.message;
        ASSERT_EQ(runner_->Run(*script), hosts::Runner::kOk) << err_.str();
    }

    // The AR measuring screen looking at the table, a length measured along its front edge.
    void MeasureTableFront() {
        Start("Main", kHintsSeen);
        Run("wait-for-text 长度测量\nwait 2\naim -0.6 0.75 0.2\nwait 0.3\ntap AddButton\n"
            "aim 0.6 0.75 0.2\nwait 0.3\ntap EndButton\nwait 0.5\n");
    }

    engine::Vector3 Project(Vector3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world);
    }

    const gfx::Picture& Shot() { return pictures_->Capture(); }

    std::filesystem::path data_;
    std::ostringstream out_, err_;
    std::unique_ptr<hosts::AppHost> host_;
    std::unique_ptr<hosts::Pictures> pictures_;
    std::unique_ptr<hosts::Runner> runner_;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The size of the PNG at `file`, or 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::string why;
    auto sprite = engine::Sprite::Decode(ReadFile(file), "shot", why);
    return sprite ? std::pair{sprite->width(), sprite->height()} : std::pair{0, 0};
}

// Where along `count` pixels from `from` by `step` the colour jumps most: the boundary
// between the two pixels, in screen units along the scan.
float StrongestStep(const gfx::Picture& p, int x, int y, int dx, int dy, int count) {
    int best = -1;
    float at = 0;
    for (int i = 1; i < count; ++i) {
        const int x1 = x + dx * i, y1 = y + dy * i;
        const int step = Distance(PixelAt(p, x1 - dx, p.height - 1 - (y1 - dy)),
                                  PixelAt(p, x1, p.height - 1 - y1));
        if (step > best) {
            best = step;
            at = static_cast<float>(dx ? x1 : y1);
        }
    }
    return at;
}

// The smallest screen rect (origin lower-left) around the pixels inside `within` that
// `test` accepts; empty when there are none.
engine::Rect InkBox(const gfx::Picture& p, const engine::Rect& within,
                    const std::function<bool(Rgb)>& test) {
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = std::max(0, static_cast<int>(within.y));
         y < std::min(p.height, static_cast<int>(within.yMax())); ++y) {
        for (int x = std::max(0, static_cast<int>(within.x));
             x < std::min(p.width, static_cast<int>(within.xMax())); ++x) {
            if (!test(PixelAt(p, x, p.height - 1 - y))) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

// The smallest screen rect around the pixels that differ clearly between two pictures.
engine::Rect ChangedBox(const gfx::Picture& a, const gfx::Picture& b) {
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (Distance(PixelAt(a, x, y), PixelAt(b, x, y)) < 60) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, a.height - 1 - y);
            y1 = std::max(y1, a.height - 1 - y);
        }
    }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

// What tesseract reads on one line of `picture` inside the screen rect `within`, and the
// height in pixels of the box round its words; empty text when tesseract is missing.
struct Reading {
    std::string text;
    int height = 0;
};
Reading Ocr(const gfx::Picture& picture, const engine::Rect& within,
            const std::filesystem::path& folder) {
    gfx::Picture crop;
    const int x0 = std::max(0, static_cast<int>(within.x)),
              x1 = std::min(picture.width, static_cast<int>(within.xMax()));
    const int top = std::max(0, picture.height - static_cast<int>(within.yMax())),
              bottom = std::min(picture.height, picture.height - static_cast<int>(within.y));
    crop.width = x1 - x0;
    crop.height = bottom - top;
    for (int y = top; y < bottom; ++y) {
        const auto row =
            picture.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * picture.width + x0) * 4;
        crop.rgba.insert(crop.rgba.end(), row, row + static_cast<std::ptrdiff_t>(crop.width) * 4);
    }
    const auto png = folder / "ocr.png";
    std::string error;
    if (!crop.SavePng(png, error)) return {};
    const std::string command = "tesseract '" + png.string() + "' stdout --psm 7 tsv 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    // TSV columns: level … left top width height conf text; level 5 rows are words.
    Reading reading;
    int wordTop = 1 << 20, wordBottom = -1;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::istringstream fields(line);
        std::string f[12];
        for (std::string& field : f) std::getline(fields, field, '\t');
        if (f[0] != "5" || f[11].empty()) continue;
        while (!f[11].empty() && std::isspace(static_cast<unsigned char>(f[11].back())))
            f[11].pop_back();
        reading.text += f[11];
        wordTop = std::min(wordTop, std::stoi(f[7]));
        wordBottom = std::max(wordBottom, std::stoi(f[7]) + std::stoi(f[9]));
    }
    reading.height = std::max(0, wordBottom - wordTop);
    return reading;
}

bool HaveTesseract() {
    return std::system("tesseract --version >/dev/null 2>&1") == 0;
}

}  // namespace

TEST_F(PicturesTest, ResultLabelAndSegmentLabelShowTheLength) {
    MeasureTableFront();
    const gfx::Picture& withLabel = Shot();
    // The menu's result label holds glyph pixels of its own colour inside its rect.
    auto* result = FindComponent<engine::Text>(
        [](engine::Text* t) { return t->text() == "1.20m" && t->isActiveAndEnabled(); });
    ASSERT_NE(result, nullptr);
    const engine::Color32 c = result->drawColor().ToColor32();
    const Rgb colour{c.r, c.g, c.b};
    const engine::Rect rect = result->node()->WorldRect();
    const int glyphPixels =
        CountIn(withLabel, rect, [&](Rgb p) { return Distance(p, colour) < 60; });
    EXPECT_GT(glyphPixels, 200);
    EXPECT_LT(glyphPixels, rect.width * rect.height / 2);  // text, not a filled box

    // The segment's 3D label: hiding it changes the picture around its projected place only.
    auto* label =
        FindComponent<engine::TextMesh>([](engine::TextMesh* t) { return t->text() == "1.20m"; });
    ASSERT_NE(label, nullptr);
    const Vector3 at = Project(label->node()->position());
    const gfx::Picture before = withLabel;
    label->node()->SetActive(false);
    host_->Step();
    const gfx::Picture& without = Shot();
    int near = 0, far = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            if (before.At(x, y) == without.At(x, y)) continue;
            const float sx = static_cast<float>(x) - at.x,
                        sy = static_cast<float>(before.height - 1 - y) - at.y;
            (sx * sx + sy * sy < 120 * 120 ? near : far) += 1;
        }
    }
    EXPECT_GT(near, 30);
    EXPECT_EQ(far, 0);
}

// The segment's end markers, 6 mm balls drawn as coarse as their size on the screen allows,
// still show as round yellow dots as wide as the ball, centred where the camera sees the
// end: from across the room (a few pixels) and from close by (tens of pixels).
TEST_F(PicturesTest, SegmentEndMarkersAreRoundDotsOfTheirSizeWhereTheEndsLie) {
    MeasureTableFront();
    struct Case {
        const char* name;
        const char* script;
        float minDiameter, maxDiameter;
    };
    const Case cases[] = {
        {"from across the room", "aim 0.4 0.6 0.2\nwait 0.1\n", 3, 8},
        {"from 40 cm", "pose 0.6 0.9 -0.2\naim 0.57 0.72 0.2\nwait 0.1\n", 15, 60},
    };
    auto* line = FindComponent<Halvex::Line>([](Halvex::Line*) { return true; });
    ASSERT_NE(line, nullptr);
    const Vector3 end = line->GetEnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.script);
        const gfx::Picture& p = Shot();
        const Vector3 at = Project(end);
        const float diameter =
            2 * (Project(end + engine::Camera::main()->node()->right() * 0.003f) - at).magnitude();
        ASSERT_GT(diameter, c.minDiameter);
        ASSERT_LT(diameter, c.maxDiameter);
        const auto yellow = [](Rgb q) { return Distance(q, {255, 217, 51}) < 60; };
        const float reach = diameter + 6;
        const engine::Rect box =
            InkBox(p, {at.x - reach, at.y - reach, 2 * reach, 2 * reach}, yellow);
        // The bar, running left from the end, covers some of the dot's left half.
        EXPECT_NEAR(box.height, diameter, 1.5f + 0.08f * diameter);
        EXPECT_NEAR(box.y + box.height / 2, at.y, 1.0f);
        EXPECT_NEAR(box.x + box.width, at.x + diameter / 2, 1.5f);
        EXPECT_GT(box.width, 0.45f * diameter);
        const float disc = 0.785f * diameter * diameter;
        const int ink = CountIn(p, box, yellow);
        EXPECT_GT(static_cast<float>(ink), 0.5f * disc);
        EXPECT_LT(static_cast<float>(ink), disc + 2 * diameter);
    }
}

TEST_F(PicturesTest, TableCornerLandsWhereTheEngineCameraProjectsIt) {
    Start("Main", kHintsSeen);
    Run("wait-for-text 长度测量\nwait 1\n");
    const gfx::Picture& p = Shot();
    // The front-left corner of the table top, and points just along its two edges: the
    // front face's left edge (down) and the top's front edge (right).
    for (const float t : {0.01f, 0.02f, 0.03f}) {
        const Vector3 down = Project({-0.6f, 0.75f - t, 0.2f});
        const float edgeX =
            StrongestStep(p, static_cast<int>(down.x) - 8, static_cast<int>(down.y), 1, 0, 17);
        EXPECT_NEAR(edgeX, down.x, 1.0f) << "left edge " << t;
        const Vector3 right = Project({-0.6f + 3 * t, 0.75f, 0.2f});
        const float edgeY =
            StrongestStep(p, static_cast<int>(right.x), static_cast<int>(right.y) - 8, 0, 1, 17);
        EXPECT_NEAR(edgeY, right.y, 1.0f) << "front edge " << t;
    }
}

TEST_F(PicturesTest, ReticleSitsAtTheCentreOverTheFloor) {
    Start("Main", kHintsSeen);
    Run("wait-for-text 长度测量\naim 0 0 -0.8\nwait 2.5\n");
    auto* aim = FindComponent<Halvex::AimPanel>([](Halvex::AimPanel*) { return true; });
    ASSERT_NE(aim, nullptr);
    aim->material->setColor({1, 0, 1, 1});
    host_->Step();
    const gfx::Picture& p = Shot();
    const auto magenta = [](Rgb c) { return c.r > 200 && c.g < 80 && c.b > 200; };
    const float cx = static_cast<float>(p.width) / 2, cy = static_cast<float>(p.height) / 2;
    EXPECT_GT(CountIn(p, {cx - 150, cy - 150, 300, 300}, magenta), 100);
    EXPECT_EQ(CountIn(p, {0, 0, static_cast<float>(p.width), cy - 400}, magenta), 0);
}

TEST_F(PicturesTest, MessageDialogDimsTheScreenBehindIt) {
    Start("Main", kHintsSeen);
    Run("wait-for-text 长度测量\naim -0.4 0.75 0.3\ntap AddButton\n");
    const auto brightness = [](const gfx::Picture& p) {
        long sum = 0;
        for (int y = 400; y < 600; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const Rgb c = PixelAt(p, x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum;
    };
    const long open = brightness(Shot());
    Run("tap ToolsButton\nexpect-text 提示信息\n");
    EXPECT_LT(brightness(Shot()), open * 3 / 4);
}

TEST_F(PicturesTest, MaskClipsAndEmojiDrawInColour) {
    Start("Sandbox");
    Node* canvasNode = Node::CreateUI("TestCanvas");
    canvasNode->AddComponent<engine::Canvas>()->setSortingOrder(100);
    Node* mask = Node::CreateUI("Mask", canvasNode);
    mask->rectData().anchoredPosition = {300, 300};  // the canvas's origin is its centre
    mask->rectData().sizeDelta = {400, 400};
    mask->AddComponent<engine::RectMask2D>();
    Node* row = Node::CreateUI("Row", mask);
    row->rectData().sizeDelta = {1000, 100};
    row->AddComponent<engine::Image>()->setColor(engine::Color::red);
    Node* smile = Node::CreateUI("Smile", canvasNode);
    smile->rectData().anchoredPosition = {0, -400};
    smile->rectData().sizeDelta = {300, 200};
    auto* text = smile->AddComponent<engine::Text>();
    text->setText("\xF0\x9F\x98\x8A");
    text->setFontSize(120);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    host_->Step();
    const gfx::Picture& p = Shot();
    const auto red = [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; };
    const engine::Rect maskRect = mask->WorldRect(), rowRect = row->WorldRect();
    const engine::Rect inside{maskRect.x, rowRect.y, maskRect.width, rowRect.height};
    const engine::Rect outside{maskRect.xMax() + 2, rowRect.y, rowRect.xMax() - maskRect.xMax() - 4,
                               rowRect.height};
    EXPECT_GT(CountIn(p, inside, red), inside.width * inside.height * 0.95f);
    EXPECT_EQ(CountIn(p, outside, red), 0);
    const auto coloured = [](Rgb c) { return c.r - c.b > 100 && c.g - c.b > 60; };  // a yellow face
    EXPECT_GT(CountIn(p, smile->WorldRect(), coloured), 500);
}

TEST_F(PicturesTest, DemoDrawsEveryGlyphOfEveryScreen) {
    Start("Splash");
    auto demo = engine::Resources::LoadText("scenarios/demo.scn");
    ASSERT_TRUE(demo);
    int runs = 0;
    host_->engine().SetDrawCallback(nullptr);
    // The pictures' builder still lists each frame; check every run it lists.
    engine::DrawListBuilder builder;
    engine::DrawList list;
    bool allResolved = true;
    host_->engine().SetDrawCallback([&] {
        builder.Build(list);
        for (const engine::GlyphRun& run : list.glyphRuns) {
            ++runs;
            for (const engine::ShapedGlyph& g : run.line->glyphs) allResolved &= g.index != 0;
        }
    });
    Run(*demo);
    EXPECT_GT(runs, 1000);
    EXPECT_TRUE(allResolved);
    EXPECT_EQ(host_->text().missingLines(), 0);
}

TEST_F(PicturesTest, SameScriptGivesTheSamePixels) {
    const char* script =
        "wait-for-text 长度测量\naim -0.6 0.75 0.2\nwait 0.3\ntap AddButton\naim 0.2 0.75 "
        "0.4\nwait 0.5\n";
    Start("Main", kHintsSeen);
    Run(script);
    const gfx::Picture first = Shot();
    // What the script led to is on the picture: the camera's view of the room, not one
    // flat colour, and the running length in the result label.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < first.height; y += 4) {
        for (int x = 0; x < first.width; x += 4) colours.insert(first.At(x, y));
    }
    EXPECT_GT(colours.size(), 500u);
    auto* result = FindComponent<engine::Text>([](engine::Text* t) {
        return t->isActiveAndEnabled() && t->text().ends_with("cm") && t->text() != "0.00cm";
    });
    ASSERT_NE(result, nullptr) << "a running length";
    const engine::Color32 c = result->drawColor().ToColor32();
    const Rgb ink{c.r, c.g, c.b};
    EXPECT_GT(
        CountIn(first, result->node()->WorldRect(), [&](Rgb p) { return Distance(p, ink) < 60; }),
        200);
    TearDown();
    SetUp();
    Start("Main", kHintsSeen);
    Run(script);
    const gfx::Picture& second = Shot();
    ASSERT_EQ(first.width, second.width);
    EXPECT_TRUE(first.rgba == second.rgba);
}

TEST_F(PicturesTest, ScreenshotCommandWritesTheScreenAndFailsClearly) {
    Start("Sandbox", nullptr, /*pictures=*/false);
    const std::filesystem::path full = data_ / "full.png", small = data_ / "small.png";
    ASSERT_EQ(RunCode("screenshot " + full.string() + "\nscreenshot " + small.string() + " 270\n"),
              0)
        << err_.str();
    EXPECT_EQ(PngSize(full), (std::pair{1080, 2340}));
    EXPECT_EQ(PngSize(small), (std::pair{270, 585}));
    EXPECT_EQ(RunCode("screenshot " + (data_ / "no-such-folder" / "x.png").string() + "\n"),
              hosts::Runner::kScriptError);
    EXPECT_NE(err_.str().find("line 1: screenshot: cannot write"), std::string::npos) << err_.str();
    for (const char* width : {"wide", "0", "-5"}) {
        err_.str("");
        EXPECT_EQ(RunCode("screenshot a.png " + std::string(width) + "\n"),
                  hosts::Runner::kScriptError);
        EXPECT_NE(err_.str().find("line 1: screenshot: WIDTH must be a whole number of pixels "
                                  "above 0, not '" +
                                  std::string(width) + "'"),
                  std::string::npos)
            << err_.str();
    }
}

// A full disk fails the shot with the file and the reason, and leaves no partial picture
// nor contact sheet behind.
TEST_F(PicturesTest, FullDiskFailsTheShotNamingTheFileAndLeavesNothingBehind) {
    Start("Sandbox", nullptr, /*pictures=*/false);
    EXPECT_EQ(RunCode("screenshot /dev/full\n"), hosts::Runner::kScriptError);
    EXPECT_NE(
        err_.str().find("line 1: screenshot: cannot write '/dev/full': No space left on device\n"),
        std::string::npos)
        << err_.str();

    const std::filesystem::path shots = data_ / "shots";
    std::string error;
    ASSERT_TRUE(runner_->SetScreenshots(shots, error)) << error;
    int code = 0;
    {
        testsupport::FileSizeLimit limit(200);  // less than a picture or the sheet
        code = RunCode("frames 1\n");
    }
    EXPECT_EQ(code, hosts::Runner::kScriptError);
    for (const char* file : {"0001-Sandbox.png", "index.html"}) {
        EXPECT_NE(err_.str().find("cannot write '" + (shots / file).string() + "': File too large"),
                  std::string::npos)
            << err_.str();
    }
    EXPECT_TRUE(std::filesystem::is_empty(shots));
}

TEST_F(PicturesTest, ScreenChangesBecomeNumberedShotsWithAContactSheet) {
    Start("Sandbox", nullptr, /*pictures=*/false, /*transcript=*/true);
    const std::filesystem::path shots = data_ / "shots";
    std::string error;
    ASSERT_TRUE(runner_->SetScreenshots(shots, error)) << error;
    ASSERT_EQ(RunCode("tap TapButton\n"), 0) << err_.str();
    EXPECT_EQ(PngSize(shots / "0001-Sandbox.png"), (std::pair{1080, 2340}));
    EXPECT_EQ(PngSize(shots / "0002-Sandbox.png"), (std::pair{1080, 2340}));
    EXPECT_NE(out_.str().find("[screenshot " + (shots / "0002-Sandbox.png").string() + "]"),
              std::string::npos);
    const std::string sheet = ReadFile(shots / "index.html");
    const std::size_t first = sheet.find("0001-Sandbox.png"),
                      tap = sheet.find("&gt; tap TapButton"),
                      second = sheet.find("0002-Sandbox.png");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(tap, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The tap led to the second screen, so it sits beside that picture, not the first.
    EXPECT_LT(first, second);
    EXPECT_LT(second, tap);
    EXPECT_NE(sheet.find("Taps: 1"), std::string::npos);
}

namespace {

// The bounding box (screen pixels, origin lower-left) of the pixels `test` accepts, or an
// empty rect.
engine::Rect BoundsOf(const gfx::Picture& p, const std::function<bool(Rgb)>& test) {
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (!test(PixelAt(p, x, y))) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(p.height - 1 - y1),
            static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
}

bool ToastGrey(Rgb c) {
    return c.r < 100 && c.g < 100 && c.b < 100 && Distance(c, {c.r, c.r, c.r}) < 10;
}
bool White(Rgb c) {
    return c.r > 230 && c.g > 230 && c.b > 230;
}

}  // namespace

TEST_F(PicturesTest, ToastSitsNearTheBottomWithItsTextInsideForItsDuration) {
    Start("Start", R"({"SHOW_PRIVACY": 0})");
    Run("wait 1\n");
    const gfx::Picture before = Shot();
    Halvex::Global::MakeToast("已保存到相册");
    // Shown on the UI thread at the end of this frame, drawn in the next.
    host_->Step();
    host_->Step();
    const gfx::Picture& shot = Shot();
    // What the toast changed on the screen: its box.
    int x0 = shot.width, y0 = shot.height, x1 = -1, y1 = -1;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.At(x, y) == before.At(x, y)) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    ASSERT_GT(x1, x0 + 100) << "no toast drawn";
    const engine::Rect box{static_cast<float>(x0), static_cast<float>(shot.height - 1 - y1),
                           static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
    EXPECT_LT(box.yMax(), shot.height * 0.25f) << "near the bottom";
    EXPECT_GT(box.y, 0) << "not cut by the edge";
    EXPECT_NEAR(box.center().x, shot.width / 2.0f, 2) << "centred";
    EXPECT_GT(CountIn(shot, box, ToastGrey), box.width * box.height / 2) << "a dark box";
    const int text = CountIn(shot, box, White);
    EXPECT_GT(text, 300) << "its text is drawn in the box";
    EXPECT_LT(text, box.width * box.height / 3);
    // Long toasts stay 3.5 s, as on the phone.
    Run("wait 3\n");
    EXPECT_GT(CountIn(Shot(), box, ToastGrey), box.width * box.height / 2) << "still up after 3 s";
    Run("wait 0.6\n");
    EXPECT_EQ(CountIn(Shot(), box, ToastGrey), CountIn(before, box, ToastGrey))
        << "gone after 3.5 s";
}

TEST_F(PicturesTest, MapShowsItsThreePointsWhereTheyLieAndThePolygonBetween) {
    Start("Start");
    platform::android::app::Map2D().OpenMapActivity();
    // West, north-east and south-east of the first: a triangle.
    Run("map-point 39.9000 116.3900\nmap-point 39.9010 116.3920\nmap-point 39.8995 116.3915\n");
    const gfx::Picture& shot = Shot();
    const auto pin = [](Rgb c) { return Distance(c, {230, 51, 51}) < 40; };
    const engine::Rect all = BoundsOf(shot, pin);
    ASSERT_GT(all.width, 100) << "no pins drawn";
    const hosts::MapView view(platform::android::app::MapScreen::Get().points(), shot.width,
                              shot.height);
    struct Pin {
        double lat, lng;
    };
    const Pin pins[] = {{39.9000, 116.3900}, {39.9010, 116.3920}, {39.8995, 116.3915}};
    engine::Vector2 at[3];
    for (int i = 0; i < 3; ++i) {
        at[i] = view.ToScreen({pins[i].lat, pins[i].lng});
        const engine::Rect around{at[i].x - 20, at[i].y - 20, 40, 40};
        EXPECT_GT(CountIn(shot, around, pin), 1000) << "pin " << i << " at its place";
    }
    // As a map reads: west left of east, north above south.
    EXPECT_LT(at[0].x, at[2].x);
    EXPECT_LT(at[2].x, at[1].x);
    EXPECT_GT(at[1].y, at[0].y);
    EXPECT_GT(at[0].y, at[2].y);
    // The area between them is tinted, the ground outside is not.
    const engine::Vector2 mid{(at[0].x + at[1].x + at[2].x) / 3, (at[0].y + at[1].y + at[2].y) / 3};
    const auto tinted = [](Rgb c) { return c.b > c.r + 20; };
    EXPECT_GT(CountIn(shot, {mid.x - 10, mid.y - 10, 20, 20}, tinted), 300);
    EXPECT_EQ(CountIn(shot, {mid.x - 10, shot.height * 0.95f, 20, 20}, tinted), 0);
    // Its two buttons at the top, each a white box with its word inside.
    const auto dark = [](Rgb c) { return c.r < 120 && c.g < 120 && c.b < 120; };
    for (const engine::Rect& button : {hosts::MapOverlay::BackButton(shot.width, shot.height),
                                       hosts::MapOverlay::ClearButton(shot.width, shot.height)}) {
        const int area = static_cast<int>(button.width * button.height);
        EXPECT_GT(CountIn(shot, button, White), area / 2) << "the button's box";
        EXPECT_GT(CountIn(shot, button, dark), 300) << "its word";
        EXPECT_LT(CountIn(shot, button, dark), area / 3);
    }
    Run("map-close\n");
    EXPECT_EQ(CountIn(Shot(), all, pin), 0) << "closed, the map is gone";
}

TEST_F(PicturesTest, SplashAdCoversTheScreenWithItsCloseButtonTopRight) {
    Start("Splash", R"({"SHOW_PRIVACY": 0, "TovelMob_AppLaunchCount": 1})");
    Run("wait 1\nexpect-record \"type=\\\"splash\\\" event=\\\"shown\\\"\"\n");
    const gfx::Picture& shot = Shot();
    const engine::Vector2 close = hosts::NetworkAdOverlay::CloseButton(
        pictures_->drawList().width, pictures_->drawList().height);
    EXPECT_GT(close.x, shot.width * 0.8f);
    EXPECT_GT(close.y, shot.height * 0.85f);
    // A dark disc with a white cross at its centre, on the ad's picture.
    const engine::Rect button{close.x - 30, close.y - 30, 60, 60};
    const auto dark = [](Rgb c) { return c.r + c.g + c.b < 400 && !White(c); };
    EXPECT_GT(CountIn(shot, button, dark), 600);
    EXPECT_GT(CountIn(shot, {close.x - 4, close.y - 4, 8, 8}, White), 30);
    const auto orange = [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 80; };
    EXPECT_GT(
        CountIn(shot, {0, shot.height * 0.2f, static_cast<float>(shot.width), shot.height * 0.1f},
                orange),
        shot.width * shot.height * 0.1f * 0.9f)
        << "the ad covers the app";
    Run("wait-for-scene Start 10\n");
    EXPECT_EQ(CountIn(Shot(), button, dark), 0) << "the ad is gone with its button";
}

namespace {

// Rows (screen y, lower-left origin, top to bottom) of runs of rows inside `r` that hold
// dark text pixels: the lines of text as a reader sees them.
std::vector<std::pair<int, int>> TextBands(const gfx::Picture& p, const engine::Rect& r) {
    std::vector<std::pair<int, int>> bands;  // top, bottom
    bool in = false;
    for (int y = static_cast<int>(r.yMax()) - 1; y >= static_cast<int>(r.y); --y) {
        const bool dark = CountIn(p, {r.x, static_cast<float>(y), r.width, 1},
                                  [](Rgb c) { return c.r < 120 && c.g < 120 && c.b < 120; }) > 0;
        if (dark && !in) bands.push_back({y, y});
        if (dark) bands.back().second = y;
        in = dark;
    }
    return bands;
}

}  // namespace

TEST_F(PicturesTest, PrivacyPageIsLaidOutWithItsHeadingAndScrollsWithinItsEnds) {
    Start("Start");
    Run("wait 1\ntap PrivacyPolicyButton\nwait 0.5\ntap PrivacyFullTextButton\nwait 0.5\n");
    const platform::android::WebViewState view = platform::android::WebViewScreen::Get().state();
    ASSERT_TRUE(view.shown);
    const engine::Rect rect{view.x, view.y, view.width, view.height};
    const gfx::Picture top = Shot();
    const auto bands = TextBands(top, rect);
    ASSERT_GT(bands.size(), 8u) << "the page's lines are drawn";
    const int heading = bands[0].first - bands[0].second, body = bands[1].first - bands[1].second;
    EXPECT_GT(heading, body * 1.2) << "the heading is the largest text, first";
    EXPECT_LT(bands[0].first, rect.yMax()) << "inside the view";
    EXPECT_GT(bands[0].first, rect.yMax() - 200) << "at the page's top";
    for (std::size_t i = 1; i < bands.size(); ++i) {
        EXPECT_GT(bands[i - 1].second - bands[i].first, 4) << "lines do not overlap: " << i;
    }

    Run("web-scroll 600\n");
    const auto scrolled = TextBands(Shot(), rect);
    const auto line = bands[bands.size() - 2];  // low on the screen, whole
    const auto moved = std::find_if(scrolled.begin(), scrolled.end(), [&](auto b) {
        return std::abs(b.first - (line.first + 600)) <= 1;
    });
    EXPECT_NE(moved, scrolled.end()) << "the lines move up by the scroll";

    Run("web-scroll 1000000\n");
    const gfx::Picture end = Shot();
    const float content = platform::android::WebViewScreen::Get().state().contentHeight;
    EXPECT_FLOAT_EQ(platform::android::WebViewScreen::Get().state().scroll, content - view.height);
    Run("web-scroll 500\n");
    EXPECT_EQ(Shot().rgba, end.rgba) << "no further than the page's end";
    Run("web-scroll -1000000\n");
    EXPECT_EQ(Shot().rgba, top.rgba) << "back at the top";
    Run("tap WebCloseButton\n");
    EXPECT_FALSE(platform::android::WebViewScreen::Get().state().shown) << "closed with its panel";
    EXPECT_EQ(RunCode("web-scroll 10\n"), hosts::Runner::kScriptError);
}

TEST_F(PicturesTest, SegmentLabelSeenFromAMetreIsAsWideAsItsBoxAndTallerThanTheScreenText) {
    // A 1 m length along the table's front edge, then the phone a metre from its label,
    // looking down at it as one looks at a table.
    Start("Main", kHintsSeen);
    Run("wait-for-text 长度测量\nwait 2\naim -0.5 0.75 0.2\nwait 0.3\ntap AddButton\n"
        "aim 0.5 0.75 0.2\nwait 0.3\ntap EndButton\nwait 0.3\npose 0 1.45 -0.5\n"
        "aim 0 0.75 0.2\nwait 0.5\n");
    const gfx::Picture withLabel = Shot();
    auto* label =
        FindComponent<engine::TextMesh>([](engine::TextMesh* t) { return t->text() == "1.00m"; });
    ASSERT_NE(label, nullptr);
    const engine::Bounds box = label->bounds();
    const engine::Matrix4x4 toWorld = label->node()->localToWorldMatrix();
    const float boxWidth =
        std::abs(Project(toWorld.MultiplyPoint3x4({box.max().x, box.center.y, 0})).x -
                 Project(toWorld.MultiplyPoint3x4({box.min().x, box.center.y, 0})).x);
    label->node()->SetActive(false);
    host_->Step();
    const gfx::Picture& without = Shot();
    const engine::Rect ink = ChangedBox(withLabel, without);

    // The glyphs fill the box the measurer gave the text, less the side bearings.
    EXPECT_GT(ink.width, 0.85f * boxWidth);
    EXPECT_LT(ink.width, 1.02f * boxWidth);
    // Read from a metre away, it stands taller than the screen's result text above, yet
    // not so tall that it crowds the table.
    auto* result = FindComponent<engine::Text>(
        [](engine::Text* t) { return t->text() == "100.00cm" && t->isActiveAndEnabled(); });
    ASSERT_NE(result, nullptr);
    const engine::Color32 c = result->drawColor().ToColor32();
    const Rgb colour{c.r, c.g, c.b};
    const engine::Rect resultInk = InkBox(without, result->node()->WorldRect(),
                                          [&](Rgb p) { return Distance(p, colour) < 60; });
    EXPECT_GT(ink.height, 1.5f * resultInk.height) << ink.height << " vs " << resultInk.height;
    EXPECT_LT(ink.height, 5.0f * resultInk.height) << ink.height << " vs " << resultInk.height;
}

TEST_F(PicturesTest, TableEdgeLengthReadsBackFromTwoMetresLookingDownAtThirtyDegrees) {
    if (!HaveTesseract()) GTEST_SKIP() << "tesseract is not installed (scripts/install-deps)";
    // The table's front edge measured from right to left, so that its label reads from the
    // near side; then the phone 2 m from the label's middle, the line of sight 30 degrees
    // down, the camera pitched a little less so that the reticle stays off the label.
    Start("Main", kHintsSeen);
    Run("wait-for-text 长度测量\nwait 2\naim 0.6 0.75 0.2\nwait 0.3\ntap AddButton\n"
        "aim -0.6 0.75 0.2\nwait 0.3\ntap EndButton\nwait 0.3\n"
        "pose 0 1.75 -1.5320508 22 0 0\nwait 0.3\n");
    const gfx::Picture shot = Shot();
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 2340);
    auto* label =
        FindComponent<engine::TextMesh>([](engine::TextMesh* t) { return t->text() == "1.20m"; });
    ASSERT_NE(label, nullptr);
    // The crop: the label's box on screen with a margin, which keeps the menu's own
    // "1.20m" out of it.
    const engine::Bounds box = label->bounds();
    const engine::Matrix4x4 toWorld = label->node()->localToWorldMatrix();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const float x : {box.min().x, box.max().x}) {
        for (const float y : {box.min().y, box.max().y}) {
            const Vector3 s = Project(toWorld.MultiplyPoint3x4({x, y, 0}));
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    }
    // Above the bar, which runs along the box's lower edge, as the eye takes the text.
    const Reading reading = Ocr(shot, {x0 - 60, y0 + 4, x1 - x0 + 120, y1 - y0 + 56}, data_);
    EXPECT_EQ(reading.text, "1.20m");
    EXPECT_GE(reading.height, 24);
}

TEST_F(PicturesTest, PlanesViewTintsTheTableWhereTheTrackerHasItOnlyWhenAsked) {
    // The tracker reports horizontal planes 10 cm too high: the view follows the tracker.
    Start("Main", kHintsSeen, /*pictures=*/false);
    // The reticle on the table: its plane has the aimed colours.
    Run("wait-for-text 长度测量\ndevice tracking.plane-offset=10\nwait 2\naim 0.3 0.75 0.6\n"
        "wait 0.2\nscreenshot " +
        (data_ / "plain.png").string() +
        "\nshow-planes on\n"
        "screenshot " +
        (data_ / "planes.png").string() +
        "\nshow-planes off\n"
        "screenshot " +
        (data_ / "off.png").string() + "\n");
    auto load = [&](const char* name) {
        std::string why;
        auto s = engine::Sprite::Decode(ReadFile(data_ / name), name, why);
        EXPECT_TRUE(s) << why;
        return s;
    };
    auto plain = load("plain.png"), planes = load("planes.png"), off = load("off.png");
    ASSERT_TRUE(plain && planes && off);
    auto rgb = [](const engine::Sprite& s, const Vector3& screen) {
        const int x = static_cast<int>(screen.x), y = s.height() - 1 - static_cast<int>(screen.y);
        const std::uint8_t* p = &s.pixels()[(static_cast<std::size_t>(y) * s.width() + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    // Where the tracker has the table top (10 cm above the wood): nearer the view's fill
    // colour with the view on, as before with it off again. The true table top just
    // below, where the tracker has nothing, is left alone.
    const engine::Color32 fill = hosts::PlanesView::kAimedFill.ToColor32();
    const Rgb aimed{fill.r, fill.g, fill.b};
    const Vector3 tracked = Project({-0.3f, 0.85f, 0.35f});
    ASSERT_TRUE(tracked.x > 0 && tracked.x < 1080 && tracked.y > 0 && tracked.y < 2340)
        << tracked.x << ", " << tracked.y;
    ASSERT_EQ(hosts::PlanesView::Aim().surface, "table top");
    const Rgb before = rgb(*plain, tracked), with = rgb(*planes, tracked),
              after = rgb(*off, tracked);
    EXPECT_LT(Distance(with, aimed), Distance(before, aimed) - 20)
        << with.r << "," << with.g << "," << with.b << " vs " << before.r << "," << before.g << ","
        << before.b;
    EXPECT_EQ(Distance(before, after), 0);
    // Screenshots leave it out unless asked: the first shot has no tint anywhere.
    EXPECT_EQ(plain->pixels(), off->pixels());
}

TEST_F(PicturesTest, AimReadsTheSurfaceTheReticlesRayMeetsFirst) {
    Start("Main", kHintsSeen, /*pictures=*/false);
    Run("wait-for-text 长度测量\nwait 3\n");
    struct Case {
        Vector3 at;
        const char* surface;
        int planeId;  // the world file's plane order, from 1
    };
    const Case cases[] = {
        {{0.2f, 0.75f, 0.5f}, "table top", 4},
        {{0, 0, -0.8f}, "floor", 1},
    };
    for (const Case& c : cases) {
        Run("aim " + std::to_string(c.at.x) + " " + std::to_string(c.at.y) + " " +
            std::to_string(c.at.z) + "\nwait 0.1\n");
        const hosts::PlanesView::Hit hit = hosts::PlanesView::Aim();
        ASSERT_TRUE(hit.any) << c.surface;
        EXPECT_EQ(hit.surface, c.surface);
        EXPECT_EQ(hit.planeId, c.planeId) << c.surface;
        EXPECT_NEAR(hit.distance, Vector3::Distance(host_->cameraPosition(), c.at), 0.01f)
            << c.surface;
        EXPECT_NEAR(Vector3::Distance(hit.point, c.at), 0, 0.01f) << c.surface;
    }
    // The box's top is not recognised yet: the reticle lies on the floor behind it, and
    // the readout says so.
    Run("aim 1.0 0.25 1.5\nwait 0.1\n");
    const hosts::PlanesView::Hit behind = hosts::PlanesView::Aim();
    EXPECT_EQ(behind.planeId, 1);
    EXPECT_EQ(behind.surface.rfind("floor (behind the box, ", 0), 0u) << behind.surface;
}

namespace {

// What the phone screen's left edge shows in a saved picture, the way a person tells the
// screens apart: the splash's white, the start screen's light grey (dimmed grey under the
// consent dialog), or something else (the measuring screen, the camera image).
std::string EdgeLooks(const std::filesystem::path& file) {
    std::string why;
    const auto sprite = engine::Sprite::Decode(ReadFile(file), "shot", why);
    if (!sprite) return "no picture: " + why;
    int splash = 0, start = 0, all = 0;
    for (int y = sprite->height() / 8; y < sprite->height() * 7 / 8; y += 8, ++all) {
        const std::uint8_t* p =
            &sprite->pixels()[(static_cast<std::size_t>(y) * sprite->width() + 20) * 4];
        const Rgb c{p[0], p[1], p[2]};
        splash += c.r > 251 && c.g > 251 && c.b > 251;
        start += Distance(c, {245, 247, 250}) < 8 || Distance(c, {98, 99, 100}) < 8;
    }
    if (splash > all * 9 / 10) return "Splash";
    if (start > all * 9 / 10) return "Start";
    return "other";
}

}  // namespace

// A picture taken on a screen change shows the screen its name and its transcript lines
// say, also when the scene changed at the end of the frame, after the frame was drawn.
TEST_F(PicturesTest, EachScreenChangeShotShowsTheScreenItIsNamedFor) {
    Start("Splash", nullptr, /*pictures=*/false);
    const std::filesystem::path shots = data_ / "shots";
    std::string error;
    ASSERT_TRUE(runner_->SetScreenshots(shots, error)) << error;
    ASSERT_NO_FATAL_FAILURE(
        Run("wait-for-scene Start 5\nwait 1\ntap AgreeButton\nwait 0.5\ntap ARButton\n"
            "wait-for-scene Main 5\nwait-for-text 如何测量长度\nwait 0.5\n"
            "tap LengthHintOkButton\nwait 3.5\ntap BackButton\nwait-for-scene Start 5\nwait 1\n"));
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png") continue;
        ++seen;
        // NNNN-<scene>.png
        const std::string scene = name.substr(5, name.size() - 9);
        const std::string looks = EdgeLooks(entry.path());
        EXPECT_EQ(looks, scene == "Main" ? "other" : scene) << name;
    }
    EXPECT_GT(seen, 6);
}

namespace {

// The active node named `name` in the scene, or null.
Node* ActiveNode(const std::string& name) {
    engine::Scene& scene = engine::Engine::Get().activeScene();
    std::vector<Node*> stack;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) stack.push_back(scene.root(i));
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy()) continue;
        if (n->name() == name) return n;
        for (std::size_t c = 0; c < n->childCount(); ++c) stack.push_back(n->child(c));
    }
    return nullptr;
}

engine::Rect Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x),
            std::max(0.0f, std::min(a.yMax(), b.yMax()) - y)};
}

}  // namespace

// The plane guide shows its phone picture (a dark body round a light blue screen) from the
// frame its text comes up, never a blank white box.
TEST_F(PicturesTest, PlaneGuideShowsThePhonePictureWithItsFirstText) {
    Start("Main");
    Run("wait-for-text 请将摄像头对准地面或桌面，缓慢左右移动手机，识别平面。\n");
    Node* device = ActiveNode("DemoDevice");
    ASSERT_NE(device, nullptr);
    const gfx::Picture& p = Shot();
    const engine::Rect box = device->WorldRect();
    const int all = static_cast<int>(box.width * box.height);
    const int screen = CountIn(p, box, [](Rgb c) { return Distance(c, {110, 190, 250}) < 40; });
    const int body = CountIn(p, box, [](Rgb c) { return Distance(c, {45, 48, 56}) < 40; });
    EXPECT_GT(screen, all / 10);
    EXPECT_GT(body, all / 50);
}

// The tool menu's dim layer reaches the screen's edges while the menu grows in.
TEST_F(PicturesTest, ToolMenuDimsTheWholeScreenFromItsFirstFrame) {
    Start("Main", kHintsSeen);
    Run("wait-for-text 长度测量\nwait 2\n");
    // The screen's outer band: 40 pixels along each edge.
    const auto edges = [](const gfx::Picture& p) {
        long sum = 0;
        for (int y = 0; y < p.height; y += 2) {
            for (int x = 0; x < p.width; x += 2) {
                if (x >= 40 && x < p.width - 40 && y >= 40 && y < p.height - 40) continue;
                const Rgb c = PixelAt(p, x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum;
    };
    const long open = edges(Shot());
    Run("tap ToolsButton\n");
    Node* menu = ActiveNode("ToolsPanel");
    ASSERT_NE(menu, nullptr);
    // Every frame that shows some of the menu while it grows dims the edges too.
    int growing = 0;
    for (int frame = 1; frame <= 30 && menu->localScale().x < 1; ++frame) {
        if (menu->localScale().x > 0) {
            ++growing;
            EXPECT_LT(edges(Shot()), open * 6 / 10) << "at scale " << menu->localScale().x;
        }
        Run("frames 1\n");
    }
    EXPECT_GT(growing, 3);
}

// A modal panel covers the tutorial's bubbles: the tool menu's sheet hides the bubble it
// overlaps, a dialog's dim layer dims the bubble's white text.
TEST_F(PicturesTest, ModalPanelsSitAboveTheTutorialBubbles) {
    const std::string tutorial =
        "wait-for-text 如何测量长度\nwait 0.5\ntap LengthHintOkButton\nwait 3.5\n"
        "expect-text-contains 点击这里切换准心或者手机测量角\n";
    const struct {
        const char* name;
        std::string script;
        const char* covering;  // the modal panel's node, active once it is up
        bool sheet;            // the bubble lies under the sheet (else under the dim layer)
    } cases[] = {
        {"the tool menu", tutorial + "tap ToolsButton\nwait 0.5\n", "Sheet", true},
        {"a dialog",
         tutorial + "aim -0.4 0.75 0.3\ntap AddButton\ntap ToolsButton\nexpect-text 提示信息\n",
         "Box", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start("Main");
        ASSERT_NO_FATAL_FAILURE(Run(c.script));
        Node* bubble = ActiveNode("MeasureBtnHint");
        Node* modal = ActiveNode(c.covering);
        ASSERT_TRUE(bubble && modal);
        const gfx::Picture& p = Shot();
        const engine::Rect r = bubble->WorldRect();
        if (c.sheet) {
            const engine::Rect under = Overlap(r, modal->WorldRect());
            ASSERT_GT(under.width * under.height, 10000);
            EXPECT_GT(CountIn(p, under, White), under.width * under.height * 0.95f);
        } else {
            EXPECT_EQ(CountIn(p, r, [](Rgb x) { return x.r > 180 && x.g > 180 && x.b > 180; }), 0);
        }
    }
}

// With a random seed the colour-vision test shows the same plates in the same order on every
// run, so the README's pictures come out the same each time they are made.
TEST_F(PicturesTest, ASeededRunShowsTheSameColourPlates) {
    const auto run = [&](std::uint64_t seed) {
        TearDown();
        SetUp();
        std::ofstream(data_ / "prefs.json") << kHintsSeen;
        hosts::HostOptions options;
        options.dataDir = data_;
        options.firstScene = "Main";
        options.randomSeed = seed;
        if (const char* assets = std::getenv("HALVEX_ASSETS")) options.assetsDir = assets;
        host_ = std::make_unique<hosts::AppHost>(options);
        pictures_ = std::make_unique<hosts::Pictures>(*host_);
        runner_ = std::make_unique<hosts::Runner>(*host_, out_, err_, false);
        Run("wait-for-text 长度测量\nwait 2\ntap ToolsButton\nwait 0.5\ntap ToolAchromatopsia\n"
            "wait 1\n");
        auto* chart = FindComponent<Halvex::AchromatopsiaChart>([](auto*) { return true; });
        EXPECT_NE(chart, nullptr);
        return std::pair{chart ? chart->indexs : std::vector<int>{}, Shot()};
    };
    const auto [plates, picture] = run(1);
    ASSERT_EQ(plates.size(), 5u);
    // A plate is up: a disc of many coloured dots in the middle of the screen.
    const float cx = static_cast<float>(picture.width) / 2;
    const float cy = static_cast<float>(picture.height) / 2;
    EXPECT_GT(CountIn(picture, {cx - 200, cy - 200, 400, 400},
                      [](Rgb c) {
                          return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
                      }),
              20000);
    for (int again = 0; again < 3; ++again) {
        const auto [samePlates, samePicture] = run(1);
        EXPECT_EQ(samePlates, plates);
        EXPECT_EQ(samePicture.rgba, picture.rgba);
    }
}

// The self-tests' instructions are read before the first tap: on phones tall and short no
// button of the screen's top row lies over them, and their text is drawn in its box.
TEST_F(PicturesTest, SelfTestInstructionsLieClearOfTheTopButtons) {
    const struct {
        const char* tool;
        int width, height;
    } cases[] = {
        {"ToolHearing", 1080, 2340}, {"ToolRespiratoryRate", 1080, 2340},
        {"ToolHearing", 720, 1280},  {"ToolRespiratoryRate", 1440, 3200},
        {"ToolHearing", 1200, 1600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " on " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        TearDown();
        SetUp();
        Start("Main", kHintsSeen, true, false,
              {"screen.width=" + std::to_string(c.width),
               "screen.height=" + std::to_string(c.height)});
        ASSERT_NO_FATAL_FAILURE(
            Run("wait-for-text 长度测量\nwait 2\ntap ToolsButton\nwait 0.5\n"
                "tap " +
                std::string(c.tool) + "\nwait 1\n"));
        Node* panel = ActiveNode("ResultPanel");
        ASSERT_NE(panel, nullptr);
        const engine::Rect box = panel->WorldRect();
        for (const char* button : {"ToolsButton", "FlashlightButton"}) {
            Node* b = ActiveNode(button);
            ASSERT_NE(b, nullptr) << button;
            const engine::Rect over = Overlap(box, b->WorldRect());
            EXPECT_EQ(over.width * over.height, 0) << button << " lies over the instructions";
        }
        // White text on the dark box, inside it, as much as a few lines of it make.
        const gfx::Picture& p = Shot();
        const auto white = [](Rgb x) { return x.r > 200 && x.g > 200 && x.b > 200; };
        const engine::Rect ink = InkBox(p, box, white);
        EXPECT_GT(CountIn(p, box, white), 3000);
        EXPECT_GT(ink.height, box.height * 0.25f);
    }
}

namespace {

// Every node of the scene that is active in the hierarchy.
std::vector<Node*> ActiveNodes() {
    std::vector<Node*> found, stack;
    engine::Scene& scene = engine::Engine::Get().activeScene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) stack.push_back(scene.root(i));
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy()) continue;
        found.push_back(n);
        for (std::size_t c = 0; c < n->childCount(); ++c) stack.push_back(n->child(c));
    }
    return found;
}

// Where a text's lines lie in its rect, by its alignment, on a canvas of one unit a pixel.
engine::Rect LinesRect(Node* node, const engine::Text& text) {
    const engine::Rect r = node->WorldRect();
    const float w = std::min(r.width, text.preferredWidth());
    const float h = std::min(r.height, text.preferredHeight());
    const int a = static_cast<int>(text.alignment());
    const float x = r.x + (r.width - w) * static_cast<float>(a % 3) / 2;
    const float y = r.y + (r.height - h) * static_cast<float>(2 - a / 3) / 2;
    return {x, y, w, h};
}

}  // namespace

// On each tool's screen, on a tall and a 16:9 phone, no text the tool shows lies under one
// of the screen's buttons (other than its own).
TEST_F(PicturesTest, NoToolTextLiesUnderAButton) {
    const char* tools[] = {"ToolLevel",       "ToolWifiSignal",      "ToolVisual",
                           "ToolAstigmatism", "ToolAchromatopsia",   "ToolHearing",
                           "ToolGpsArea",     "ToolRespiratoryRate", "ToolSunPosition"};
    for (const char* screen : {"1080x2340", "1080x1920"}) {
        const std::string size = screen;
        const std::string width = size.substr(0, size.find('x')),
                          height = size.substr(size.find('x') + 1);
        for (const char* tool : tools) {
            SCOPED_TRACE(std::string(tool) + " on " + size);
            TearDown();
            SetUp();
            Start("Main", kHintsSeen, false, false,
                  {"screen.width=" + width, "screen.height=" + height});
            ASSERT_NO_FATAL_FAILURE(
                Run("wait-for-text 长度测量\nwait 2\ntap ToolsButton\nwait 0.5\ntap " +
                    std::string(tool) + "\nwait 1\n"));
            Node* canvas = ActiveNode("Canvas");
            ASSERT_NE(canvas, nullptr);
            ASSERT_FLOAT_EQ(canvas->WorldRect().width, 1080);
            const std::vector<Node*> nodes = ActiveNodes();
            int texts = 0;
            for (Node* t : nodes) {
                auto* text = t->GetComponent<engine::Text>();
                if (!text || text->text().empty() || t->Path().find("/Sheet/") != std::string::npos)
                    continue;
                ++texts;
                for (Node* b : nodes) {
                    if (!b->GetComponent<engine::Button>()) continue;
                    const std::string tp = t->Path(), bp = b->Path();
                    if (tp.starts_with(bp + "/") || tp == bp) continue;
                    const engine::Rect over = Overlap(LinesRect(t, *text), b->WorldRect());
                    EXPECT_EQ(over.width * over.height, 0) << tp << " under " << bp;
                }
            }
            EXPECT_GT(texts, 2);
        }
    }
}

// The colour-vision plate ends above its instructions and, once the test runs, above the
// answer field and its button, on tall phones and on 16:9, 5:3 and 16:10 ones.
TEST_F(PicturesTest, ColourPlateStandsClearOfItsText) {
    for (const char* height : {"2340", "1920", "1800", "1728"}) {
        SCOPED_TRACE(std::string("1080x") + height);
        TearDown();
        SetUp();
        Start("Main", kHintsSeen, false, false,
              {"screen.width=1080", std::string("screen.height=") + height});
        ASSERT_NO_FATAL_FAILURE(
            Run("wait-for-text 长度测量\nwait 2\ntap ToolsButton\nwait 0.5\n"
                "tap ToolAchromatopsia\nwait 1\n"));
        // Other screens hold nodes of these names too.
        const auto inPanel = [](const std::string& name) -> Node* {
            for (Node* n : ActiveNodes())
                if (n->name() == name && n->Path().find("AchromatopsiaPanel/") != std::string::npos)
                    return n;
            return nullptr;
        };
        Node* chart = inPanel("Chart");
        Node* result = inPanel("ResultText");
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(result, nullptr);
        const engine::Rect plate = chart->WorldRect();
        EXPECT_GT(plate.width, 500) << "the plate is large enough to read";
        auto* text = result->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text().empty());
        const engine::Rect under = Overlap(plate, LinesRect(result, *text));
        EXPECT_EQ(under.width * under.height, 0) << "the instructions lie under the plate";
        ASSERT_NO_FATAL_FAILURE(Run("tap CheckButton\nwait 0.5\n"));
        for (const char* name : {"InputField", "JudgeButton"}) {
            Node* node = inPanel(name);
            ASSERT_NE(node, nullptr) << name;
            const engine::Rect over = Overlap(plate, node->WorldRect());
            EXPECT_EQ(over.width * over.height, 0) << name << " lies under the plate";
        }
    }
}

// The vision chart's white card at the screen's centre stays clear of the direction buttons
// below it, on tall phones and on 16:9, 5:3 and 16:10 ones.
TEST_F(PicturesTest, VisionChartStandsClearOfItsDirectionButtons) {
    for (const char* height : {"2340", "1920", "1800", "1728"}) {
        SCOPED_TRACE(std::string("1080x") + height);
        TearDown();
        SetUp();
        Start("Main", kHintsSeen, true, false,
              {"screen.width=1080", std::string("screen.height=") + height});
        ASSERT_NO_FATAL_FAILURE(
            Run("wait-for-text 长度测量\nwait 2\ntap ToolsButton\nwait 0.5\ntap ToolVisual\n"
                "wait 1\n"));
        Node* up = ActiveNode("UpButton");
        ASSERT_NE(up, nullptr);
        const engine::Rect button = up->WorldRect();
        const gfx::Picture& p = Shot();
        // Down the column just right of the button, from the screen's centre: the card's
        // white ends at its lower edge.
        const int x = static_cast<int>(button.xMax()) + 20;
        const auto white = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
        int y = p.height / 2;
        ASSERT_TRUE(white(PixelAt(p, x, p.height - 1 - y))) << "no card at the centre";
        while (y > 0 && white(PixelAt(p, x, p.height - 1 - (y - 1)))) --y;
        EXPECT_GT(static_cast<float>(y), button.yMax() + 10)
            << "the card ends at " << y << ", the up button's top is at " << button.yMax();
    }
}

// On phones from tall to 16:10, nothing a tool's panel draws reaches into the title bar.
TEST_F(PicturesTest, NoToolPanelReachesIntoTheTitleBar) {
    const char* tools[] = {"ToolLevel",       "ToolWifiSignal",      "ToolVisual",
                           "ToolAstigmatism", "ToolAchromatopsia",   "ToolHearing",
                           "ToolGpsArea",     "ToolRespiratoryRate", "ToolSunPosition"};
    for (const char* height : {"2340", "1920", "1728"}) {
        for (const char* tool : tools) {
            SCOPED_TRACE(std::string(tool) + " on 1080x" + height);
            TearDown();
            SetUp();
            Start("Main", kHintsSeen, false, false,
                  {"screen.width=1080", std::string("screen.height=") + height});
            ASSERT_NO_FATAL_FAILURE(
                Run("wait-for-text 长度测量\nwait 2\ntap ToolsButton\nwait 0.5\ntap " +
                    std::string(tool) + "\nwait 1\n"));
            std::vector<engine::Rect> bar;
            for (const char* name : {"ResultBar", "BackButton", "SettingButton"}) {
                Node* n = ActiveNode(name);
                ASSERT_NE(n, nullptr) << name;
                bar.push_back(n->WorldRect());
            }
            int drawn = 0;
            for (Node* n : ActiveNodes()) {
                // Only what lies inside the tool's own panel, Canvas/MenuPanel/<Tool>Panel/….
                const std::string path = n->Path(), menu = "Canvas/MenuPanel/";
                if (!path.starts_with(menu)) continue;
                const std::size_t slash = path.find('/', menu.size());
                if (slash == std::string::npos) continue;
                const std::string panel = path.substr(menu.size(), slash - menu.size());
                if (!panel.ends_with("Panel") || panel == "HintPanel" || panel == "ToolsPanel")
                    continue;
                const bool image = n->GetComponent<engine::Image>() != nullptr;
                auto* text = n->GetComponent<engine::Text>();
                if (!image && !(text && !text->text().empty())) continue;
                ++drawn;
                const engine::Rect r = text && !image ? LinesRect(n, *text) : n->WorldRect();
                for (const engine::Rect& b : bar) {
                    const engine::Rect over = Overlap(r, b);
                    EXPECT_EQ(over.width * over.height, 0) << path << " reaches into the title bar";
                }
            }
            EXPECT_GT(drawn, 0);
        }
    }
}
