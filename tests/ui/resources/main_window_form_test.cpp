// Form 102 as compiled: every control's class, style, number, text, place and size, in
// template order, and the window itself.
#include "platform/resources/resources.h"
#include "platform/win/styles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace platform::resources {
namespace {

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

enum Kind { kLabelRight, kLabelLeft, kValueField, kIndicator, kButton, kComboBox, kListBox };

struct KindStyle {
    const char* className;
    std::uint32_t style;
};

constexpr std::array<KindStyle, 7> kKinds = {{
    {"static", kChild | SS_RIGHT | WS_GROUP},
    {"static", kChild | SS_LEFT | WS_GROUP},
    {"edit", kChild | ES_LEFT | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"button", kChild | BS_AUTOCHECKBOX | WS_DISABLED},
    {"button", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"combobox", kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {"listbox", kChild | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT},
}};

struct Control {
    Kind kind;
    std::uint16_t number;
    const char* text;
    std::int16_t x, y, cx, cy;
};

// In template order; labels carry 65535.
constexpr std::array<Control, 119> kControls = {{
    {kComboBox, 1004, "", 18, 12, 45, 106}, // 1
    {kButton, 4, "&About", 379, 0, 50, 14}, // 2
    {kButton, 57670, "&Help", 379, 15, 50, 14}, // 3
    {kButton, 2, "E&xit", 379, 30, 50, 14}, // 4
    {kValueField, 1005, "", 75, 27, 50, 12}, // 5
    {kValueField, 1006, "", 175, 27, 50, 12}, // 6
    {kValueField, 1007, "", 75, 40, 50, 12}, // 7
    {kIndicator, 1018, "PE", 135, 40, 25, 10}, // 8
    {kIndicator, 1019, "SE", 160, 40, 25, 10}, // 9
    {kIndicator, 1020, "MA", 185, 40, 25, 10}, // 10
    {kIndicator, 1021, "TA", 210, 40, 25, 10}, // 11
    {kIndicator, 1022, "SA", 235, 40, 22, 10}, // 12
    {kIndicator, 1026, "DP", 295, 40, 25, 10}, // 13
    {kIndicator, 1027, "B2B", 320, 40, 25, 10}, // 14
    {kIndicator, 1023, "Fast", 260, 30, 25, 10}, // 15
    {kIndicator, 1024, "Med", 260, 40, 30, 10}, // 16
    {kIndicator, 1025, "Slow", 260, 50, 35, 10}, // 17
    {kValueField, 1008, "", 75, 60, 50, 12}, // 18
    {kLabelRight, 65535, "VendorId", 20, 30, 50, 10}, // 19
    {kLabelLeft, 65535, "(Bus) PCI Slot / Function", 4, 1, 92, 10}, // 20
    {kLabelRight, 65535, "DeviceId", 130, 27, 40, 10}, // 21
    {kLabelRight, 65535, "Status", 20, 40, 50, 10}, // 22
    {kLabelRight, 65535, "Command", 20, 60, 50, 10}, // 23
    {kIndicator, 1028, "B2B", 135, 60, 25, 10}, // 24
    {kIndicator, 1029, "Serr", 165, 60, 25, 10}, // 25
    {kIndicator, 1030, "Wait", 200, 60, 25, 10}, // 26
    {kIndicator, 1031, "PE", 230, 60, 25, 10}, // 27
    {kIndicator, 1032, "Vga", 260, 60, 25, 10}, // 28
    {kIndicator, 1033, "MWI", 295, 60, 25, 10}, // 29
    {kIndicator, 1034, "Spc", 330, 60, 25, 10}, // 30
    {kIndicator, 1035, "Mem", 400, 55, 25, 10}, // 31
    {kIndicator, 1036, "IO", 400, 65, 25, 10}, // 32
    {kLabelRight, 65535, "Base/Sub Class", 5, 75, 65, 10}, // 33
    {kValueField, 1010, "", 75, 75, 50, 12}, // 34
    {kValueField, 1011, "", 130, 75, 50, 12}, // 35
    {kValueField, 1012, "", 75, 90, 50, 12}, // 36
    {kLabelRight, 65535, "Revision Id", 20, 90, 50, 10}, // 37
    {kValueField, 1013, "", 156, 90, 39, 12}, // 38
    {kLabelRight, 65535, "BIST", 125, 90, 25, 10}, // 39
    {kLabelRight, 65535, "Latency", 200, 90, 30, 10}, // 40
    {kValueField, 1015, "", 335, 90, 50, 12}, // 41
    {kLabelRight, 65535, "Cache Line", 275, 90, 55, 10}, // 42
    {kValueField, 1016, "", 75, 105, 50, 12}, // 43
    {kLabelRight, 65535, "Base Addr 0", 20, 105, 50, 10}, // 44
    {kIndicator, 1037, "I/O", 130, 105, 25, 10}, // 45
    {kIndicator, 1038, "PreFetch", 155, 105, 45, 10}, // 46
    {kIndicator, 1039, "32", 200, 105, 25, 10}, // 47
    {kIndicator, 1040, "1MB", 225, 105, 25, 10}, // 48
    {kIndicator, 1041, "64", 255, 105, 25, 10}, // 49
    {kValueField, 1017, "", 75, 115, 50, 12}, // 50
    {kLabelRight, 65535, "Base Addr 1", 20, 115, 50, 10}, // 51
    {kIndicator, 1042, "I/O", 130, 115, 25, 10}, // 52
    {kIndicator, 1043, "PreFetch", 155, 115, 45, 10}, // 53
    {kIndicator, 1044, "32", 200, 115, 25, 10}, // 54
    {kIndicator, 1045, "1MB", 225, 115, 25, 10}, // 55
    {kIndicator, 1046, "64", 255, 115, 25, 10}, // 56
    {kValueField, 1071, "", 75, 125, 50, 12}, // 57
    {kLabelRight, 65535, "Base Addr 2", 20, 125, 50, 10}, // 58
    {kIndicator, 1072, "I/O", 130, 125, 25, 10}, // 59
    {kIndicator, 1073, "PreFetch", 155, 125, 45, 10}, // 60
    {kIndicator, 1074, "32", 200, 125, 25, 10}, // 61
    {kIndicator, 1075, "1MB", 225, 125, 25, 10}, // 62
    {kIndicator, 1076, "64", 255, 125, 25, 10}, // 63
    {kValueField, 1077, "", 75, 135, 50, 12}, // 64
    {kLabelRight, 65535, "Base Addr 3", 20, 135, 50, 10}, // 65
    {kIndicator, 1078, "I/O", 130, 135, 25, 10}, // 66
    {kIndicator, 1079, "PreFetch", 155, 135, 45, 10}, // 67
    {kIndicator, 1080, "32", 200, 135, 25, 10}, // 68
    {kIndicator, 1081, "1MB", 225, 135, 25, 10}, // 69
    {kIndicator, 1082, "64", 255, 135, 25, 10}, // 70
    {kValueField, 1083, "", 75, 145, 50, 12}, // 71
    {kLabelRight, 65535, "Base Addr 4", 20, 145, 50, 10}, // 72
    {kIndicator, 1084, "I/O", 130, 145, 25, 10}, // 73
    {kIndicator, 1085, "PreFetch", 155, 145, 45, 10}, // 74
    {kIndicator, 1086, "32", 200, 145, 25, 10}, // 75
    {kIndicator, 1087, "1MB", 225, 145, 25, 10}, // 76
    {kIndicator, 1088, "64", 255, 145, 25, 10}, // 77
    {kValueField, 1089, "", 75, 155, 50, 12}, // 78
    {kLabelRight, 65535, "Base Addr 5", 20, 155, 50, 10}, // 79
    {kIndicator, 1090, "I/O", 130, 155, 25, 10}, // 80
    {kIndicator, 1091, "PreFetch", 155, 155, 45, 10}, // 81
    {kIndicator, 1092, "32", 200, 155, 25, 10}, // 82
    {kIndicator, 1093, "1MB", 225, 155, 25, 10}, // 83
    {kIndicator, 1094, "64", 255, 155, 25, 10}, // 84
    {kValueField, 1095, "", 75, 170, 50, 12}, // 85
    {kLabelRight, 65535, "Reserved x28", 20, 170, 50, 10}, // 86
    {kValueField, 1096, "", 185, 170, 50, 12}, // 87
    {kLabelRight, 65535, "Reserved x2C", 130, 170, 50, 10}, // 88
    {kValueField, 1097, "", 75, 180, 50, 12}, // 89
    {kLabelRight, 65535, "ROM Addr", 20, 180, 50, 10}, // 90
    {kIndicator, 1098, "Enable", 130, 180, 50, 10}, // 91
    {kValueField, 1099, "", 75, 190, 50, 12}, // 92
    {kLabelRight, 65535, "Reserved x34", 20, 190, 50, 10}, // 93
    {kValueField, 1100, "", 185, 190, 50, 12}, // 94
    {kLabelRight, 65535, "Reserved x38", 130, 190, 50, 10}, // 95
    {kValueField, 1103, "", 75, 200, 50, 12}, // 96
    {kLabelRight, 65535, "MIN_GNT", 20, 200, 50, 10}, // 97
    {kValueField, 1104, "", 185, 200, 50, 12}, // 98
    {kLabelRight, 65535, "MAX_LAT", 130, 200, 50, 10}, // 99
    {kValueField, 1105, "", 75, 210, 50, 12}, // 100
    {kLabelRight, 65535, "Interrupt Line", 20, 210, 50, 10}, // 101
    {kValueField, 1106, "", 185, 210, 50, 12}, // 102
    {kLabelRight, 65535, "Pin", 130, 210, 50, 10}, // 103
    {kIndicator, 1107, "A#", 240, 210, 25, 10}, // 104
    {kIndicator, 1108, "B#", 270, 210, 25, 10}, // 105
    {kIndicator, 1109, "C#", 300, 210, 25, 10}, // 106
    {kIndicator, 1110, "D#", 330, 210, 25, 10}, // 107
    {kIndicator, 1047, "BusM", 360, 60, 35, 10}, // 108
    {kValueField, 1050, "", 185, 75, 50, 12}, // 109
    {kValueField, 1051, "", 240, 75, 50, 12}, // 110
    {kValueField, 1048, "", 335, 75, 50, 12}, // 111
    {kValueField, 1014, "", 235, 90, 39, 12}, // 112
    {kLabelRight, 65535, "Prog If", 295, 75, 35, 10}, // 113
    {kListBox, 1049, "", 75, 235, 320, 40}, // 114
    {kLabelRight, 65535, "Hex Dump", 20, 235, 45, 10}, // 115
    {kValueField, 1052, "", 81, 12, 142, 12}, // 116
    {kLabelLeft, 65535, "Vendor Name", 108, 1, 87, 10}, // 117
    {kValueField, 1053, "", 229, 12, 142, 12}, // 118
    {kLabelLeft, 65535, "Device Name", 252, 1, 87, 10}, // 119
}};

std::optional<DialogTemplate> MainWindow() {
    return ParseDialog(ProgramResources().Find(kTypeDialog, 102, kLangUsEnglish));
}

TEST(MainWindowForm, Window) {
    auto form = MainWindow();
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->style, std::uint32_t(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                          DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(form->exStyle, 0u);
    EXPECT_EQ(form->x, 0);
    EXPECT_EQ(form->y, 0);
    EXPECT_EQ(form->cx, 429);
    EXPECT_EQ(form->cy, 278);
    EXPECT_EQ(form->menu, "");
    EXPECT_EQ(form->windowClass, "");
    EXPECT_EQ(form->caption, "Bus Lens");
    EXPECT_EQ(form->pointSize, 8);
    EXPECT_EQ(form->faceName, "MS Sans Serif");
}

TEST(MainWindowForm, EveryControlInTemplateOrder) {
    auto form = MainWindow();
    ASSERT_TRUE(form.has_value());
    ASSERT_EQ(form->items.size(), kControls.size());
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& want = kControls[i];
        const DialogItem& item = form->items[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ", number " + std::to_string(want.number));
        EXPECT_EQ(item.className, kKinds[want.kind].className);
        EXPECT_EQ(item.style, kKinds[want.kind].style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.id, want.number);
        EXPECT_EQ(item.text, want.text);
        EXPECT_FALSE(item.textResource.has_value());
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_TRUE(item.creationData.empty());
    }
}

} // namespace
} // namespace platform::resources
