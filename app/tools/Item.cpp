/*
 * Builds one row as a node tree and later fills it: Build creates the title empty, and Set writes
 * the numbered coordinates into it.
 */
#include "app/tools/Item.h"

#include <cassert>

#include "app/shell/UiBuilder.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

namespace Halvex {

engine::Node* Item::Build(engine::Node* parent) {
    engine::Node* row = engine::Node::CreateUI("Item", parent);
    engine::RectData& r = row->rectData();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    // With the anchors spanning the parent's width, a width delta of 0 makes the row exactly as
    // wide as the parent.
    r.sizeDelta = {0, kRowHeight};
    auto* item = row->AddComponent<Item>();
    item->title = MakeText(MakeFill(row, "Title"), "", 36);
    return row;
}

void Item::Set(int index, double lon, double lat) {
    assert(title && "an Item needs its title text");
    title->setText(engine::Format("[{0}] {1:0.000000}, {2:0.000000}", index, lon, lat));
}

}  // namespace Halvex
