#include "platform/resources/resources.h"
#include "tests/platform/resources/test_resource.h"
#include "platform/resources/script_constants.h"
#include "platform/win/styles.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::resources {
namespace {

TEST(ParseDialog, HeaderAndFont) {
    auto dialog = ParseDialog(TestResource(kTypeDialog, 7));
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, std::uint32_t(WS_POPUP | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}),
              (std::vector<int>{10, 20, 120, 60}));
    EXPECT_EQ(dialog->menu, "");
    EXPECT_EQ(dialog->windowClass, "");
    EXPECT_EQ(dialog->caption, "Größe → 大");
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_EQ(dialog->faceName, "MS Sans Serif");
}

TEST(ParseDialog, ControlsInOrder) {
    auto dialog = ParseDialog(TestResource(kTypeDialog, 7));
    ASSERT_TRUE(dialog.has_value());
    ASSERT_EQ(dialog->items.size(), 5u);
    struct Expected {
        const char* className;
        std::uint16_t id;
        const char* text;
        int x, y, cx, cy;
    };
    const Expected expected[] = {
        {"static", 65535, "Name", 2, 4, 30, 8},
        {"edit", 1001, "", 36, 2, 60, 12},
        {"static", 65535, "", 2, 20, 20, 20},
        {"MYWIDGET", 1002, "Custom", -5, 30, 40, 10}, // windres upper-cases named classes
        {"button", IDOK, "OK", 36, 44, 40, 14},
    };
    for (std::size_t i = 0; i < dialog->items.size(); ++i) {
        const DialogItem& item = dialog->items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}),
                  (std::vector<int>{expected[i].x, expected[i].y, expected[i].cx, expected[i].cy}));
    }
    EXPECT_EQ(dialog->items[0].style, std::uint32_t(WS_CHILD | WS_VISIBLE | SS_RIGHT | WS_GROUP));
    EXPECT_EQ(dialog->items[1].style, std::uint32_t(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY));
    EXPECT_EQ(dialog->items[2].textResource, std::optional<std::uint16_t>(9));
    EXPECT_EQ(dialog->items[3].style, std::uint32_t(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
}

TEST(ParseDialog, RejectsTruncatedAndExtendedTemplates) {
    std::vector<std::uint8_t> data = TestResource(kTypeDialog, 7);
    // Every cut short of the last control's final field fails; none reads past the end.
    for (std::size_t length = 0; length + 1 < data.size(); ++length) {
        EXPECT_FALSE(ParseDialog(std::span(data).first(length)).has_value()) << length;
    }
    std::vector<std::uint8_t> extended = data;
    extended[0] = 0x01;
    extended[1] = 0x00;
    extended[2] = extended[3] = 0xFF; // DLGTEMPLATEEX's signature and version
    EXPECT_FALSE(ParseDialog(extended).has_value());
    // More controls announced than the template holds.
    std::vector<std::uint8_t> overcounted = data;
    overcounted[8] = 6;
    EXPECT_FALSE(ParseDialog(overcounted).has_value());
}

} // namespace
} // namespace platform::resources
