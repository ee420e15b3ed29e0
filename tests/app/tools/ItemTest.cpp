/*
 * Builds one list row and checks the title that Set() writes for three points.
 */
#include <gtest/gtest.h>

#include "app/tools/Item.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace Halvex {
namespace {

TEST(Item, RowShowsNumberLongitudeAndLatitudeWithSixDecimals) {
    engine::Engine e;
    engine::Node* row = Item::Build(engine::Node::CreateUI("List"));
    auto* item = row->GetComponent<Item>();
    ASSERT_NE(item, nullptr);

    struct Case {
        int index;
        double lon, lat;
        const char* text;
    };
    // 116.3912757 is rounded, not cut, to 116.391276. The tiny negative longitude rounds to zero
    // and must lose its minus sign, which plain printf formatting would keep.
    const Case kCases[] = {
        {3, 116.3912757, 39.906217, "[3] 116.391276, 39.906217"},
        {12, -0.0000004, -12.5, "[12] 0.000000, -12.500000"},
        {1, 180, 90, "[1] 180.000000, 90.000000"},
    };
    for (const Case& c : kCases) {
        item->Set(c.index, c.lon, c.lat);
        EXPECT_EQ(row->Find("Title")->GetComponent<engine::Text>()->text(), c.text) << c.text;
    }
}

}  // namespace
}  // namespace Halvex
