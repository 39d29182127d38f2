// Template 100 and string 101 as compiled.
#include "platform/resources/resources.h"
#include "platform/win/styles.h"

#include <gtest/gtest.h>

#include <array>

namespace platform::resources {
namespace {

constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP;

struct Control {
    const char* className;
    std::uint32_t style;
    std::uint16_t number;
    std::int16_t x, y, cx, cy;
};

constexpr std::array<Control, 10> kControls = {{
    {"static", WS_CHILD | WS_VISIBLE | SS_ICON, 65535, 11, 17, 20, 20},
    {"static", kLabel, 65535, 40, 10, 119, 8},
    {"static", kLabel, 65535, 40, 25, 160, 8},
    {"button", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 1, 91, 279, 32, 14},
    {"static", kLabel, 65535, 40, 35, 160, 10},
    {"static", kLabel, 65535, 15, 75, 171, 60},
    {"static", kLabel, 65535, 15, 140, 171, 50},
    {"static", kLabel, 65535, 39, 47, 156, 23},
    {"static", kLabel, 65535, 15, 195, 171, 46},
    {"static", kLabel, 65535, 11, 243, 177, 30},
}};

TEST(AboutBox, WindowAndControls) {
    auto box = ParseDialog(ProgramResources().Find(kTypeDialog, 100, kLangUsEnglish));
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->style, std::uint32_t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(box->exStyle, 0u);
    EXPECT_EQ((std::array{box->x, box->y, box->cx, box->cy}), (std::array<std::int16_t, 4>{34, 22, 217, 299}));
    EXPECT_EQ(box->menu, "");
    EXPECT_EQ(box->windowClass, "");
    EXPECT_EQ(box->caption, "About BusLens");
    EXPECT_EQ(box->pointSize, 8);
    EXPECT_EQ(box->faceName, "MS Sans Serif");

    ASSERT_EQ(box->items.size(), kControls.size());
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& want = kControls[i];
        const DialogItem& item = box->items[i];
        SCOPED_TRACE("control " + std::to_string(i + 1));
        EXPECT_EQ(item.className, want.className);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.id, want.number);
        EXPECT_EQ((std::array{item.x, item.y, item.cx, item.cy}),
                  (std::array{want.x, want.y, want.cx, want.cy}));
        if (i == 0) {
            EXPECT_EQ(item.textResource, std::optional<std::uint16_t>(128));
        } else {
            EXPECT_FALSE(item.text.empty());
        }
    }
    EXPECT_EQ(box->items[1].text, "BusLens  Version 1.11");
    EXPECT_EQ(box->items[3].text, "OK");
}

TEST(AboutBox, SystemMenuCaption) {
    EXPECT_EQ(LoadString(ProgramResources(), 101, kLangUsEnglish), "&About BusLens...");
}

} // namespace
} // namespace platform::resources
