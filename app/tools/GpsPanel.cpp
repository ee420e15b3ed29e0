/*
 * Polls the map object once a frame and turns its points into a list, a length and an area. Update
 * compares the map's change count with the one it last saw; TakeMapPoints then copies points into
 * pois and measure_ together, and ShowPoints lays out the rows from the first point read. Update
 * uses obj unchecked, so Start must have made it by then. Once ShowPoints returns, pois, measure_
 * and rows_ describe the same points.
 */
#include "app/tools/GpsPanel.h"

#include <algorithm>
#include <cassert>

#include "app/shell/UiBuilder.h"
#include "app/tools/GpsTexts.h"
#include "app/tools/Item.h"
#include "app/tools/MapPanel.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Halvex {
namespace {

constexpr const char* kMapClass = "com.quirna.maputils.Map2D";

}  // namespace

using engine::Node;
using platform::android::JavaObject;

// --- Building ---

Node* GpsPanel::Build(Node* parent) {
    Node* root = MakeFill(parent, "GpsPanel");
    auto* map = root->AddComponent<MapPanel>();
    auto* panel = root->AddComponent<GpsPanel>();

    // Below the screen's title bar, between its tool and torch buttons.
    auto* open = MakeButton(MakeRect(root, "OpenMapButton", {0.5f, 1}, {0, -260}, {600, 140}),
                            "打开地图", 44);
    open->onClick.Add([map] { map->OnOpenMap(); });
    panel->lengthText =
        MakeText(MakeRect(root, "LengthText", {0.5f, 1}, {0, -420}, {900, 80}), "", 44);
    panel->areaText = MakeText(MakeRect(root, "AreaText", {0.5f, 1}, {0, -510}, {900, 80}), "", 44);

    Node* list = MakeRect(root, "PointList", {0.5f, 1}, {0, -600}, {900, 800});
    list->AddComponent<engine::Image>()->setColor({0.95f, 0.95f, 0.95f, 1});
    list->AddComponent<engine::RectMask2D>();
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->setHorizontal(false);
    Node* content = Node::CreateUI("Content", list);
    engine::RectData& r = content->rectData();
    // Stretched along the top edge with a top pivot, the content gets its height from sizeDelta.y
    // alone and grows downwards as ShowPoints raises it.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 0};
    scroll->setContent(content);
    panel->content = content;
    panel->itemTemplate = &Item::Build;
    return root;
}

// --- Lifecycle ---

void GpsPanel::Start() {
    // A later panel reuses the object but still opens the map screen.
    if (!obj) obj = JavaObject::Create(kMapClass);
    obj.Call("OpenMapActivity");
}

void GpsPanel::Update() {
    const auto change = obj.Call<std::int64_t>("GetChangeCount");
    if (change == seenChange_) return;
    const std::size_t first = TakeMapPoints(change - seenChange_);
    // Set only now, as TakeMapPoints still tests the old value for the first look. The count was
    // read before the points, so a change made meanwhile shows up as a difference next frame.
    seenChange_ = change;
    ShowPoints(first);
}

// --- Results ---

std::string GpsPanel::GetLength() const {
    return GpsTexts::LengthText(measure_.length());
}

std::string GpsPanel::GetArea() {
    bMeasering = false;
    return GpsTexts::AreaText(measure_.area());
}

void GpsPanel::Clear() {
    pois.clear();
    measure_.Clear();
    if (obj) obj.Call("ClearPoints");
    ShowPoints(0);
}

// --- Points ---

std::size_t GpsPanel::TakeMapPoints(std::int64_t changes) {
    // A negative count would turn huge in the unsigned cast, hence the floor of 0.
    const auto count = static_cast<std::size_t>(std::max(obj.Call<int>("GetPointCount"), 0));
    // As many new points as changes: only points were added, so the old ones stand.
    const bool appended = seenChange_ >= 0 && count >= pois.size() &&
                          static_cast<std::uint64_t>(changes) == count - pois.size();
    // With 3 points held, 2 changes and a count of 5, 2 equals 5 − 3 and only indices 3 and 4 are
    // read. Removing one point and adding another may also be 2 changes, but the count stays 3, so
    // everything is read again.
    if (!appended) {
        pois.clear();
        measure_.Clear();
    }
    const std::size_t first = pois.size();
    for (std::size_t i = first; i < count; ++i) {
        const int index = static_cast<int>(i);
        pois.emplace_back(obj.Call<double>("GetLongitude", index),
                          obj.Call<double>("GetLatitude", index));
        measure_.Add(pois.back());
    }
    return first;
}

void GpsPanel::ShowPoints(std::size_t first) {
    assert(lengthText && areaText && content && itemTemplate && "GpsPanel needs its scene parts");
    lengthText->setText(GetLength());
    // GetArea clears bMeasering, so each refresh does too.
    areaText->setText(GetArea());

    while (rows_.size() < pois.size()) {
        Item* item = engine::Instantiate(itemTemplate, content.get())->GetComponent<Item>();
        assert(item && "the list's row template carries an Item");
        rows_.emplace_back(item);
    }
    while (rows_.size() > pois.size()) {
        // Hidden now, as the destroy waits for the end of the frame.
        Node* row = rows_.back()->node();
        row->SetActive(false);
        engine::Destroy(row);
        rows_.pop_back();
    }
    // Rows above `first` show their points already; each row hangs below the one before.
    float top = 0;
    // With rows 80 high and first = 3, the row above sits at −160, so the next one starts at −240.
    if (first > 0 && first <= rows_.size()) {
        const engine::RectData& above = rows_[first - 1]->node()->rectData();
        top = above.anchoredPosition.y - above.sizeDelta.y;
    }
    for (std::size_t i = first; i < pois.size(); ++i) {
        Item* item = rows_[i].get();
        item->Set(static_cast<int>(i) + 1, pois[i].lng, pois[i].lat);
        engine::RectData& r = item->node()->rectData();
        r.anchoredPosition.y = top;
        top -= r.sizeDelta.y;
    }
    // An empty list leaves top at 0, which collapses the content; three rows of 80 end at −240 and
    // give a height of 240.
    if (!rows_.empty()) {
        const engine::RectData& last = rows_.back()->node()->rectData();
        top = last.anchoredPosition.y - last.sizeDelta.y;
    }
    content->rectData().sizeDelta.y = -top;
}

}  // namespace Halvex
