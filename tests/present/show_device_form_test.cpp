#include "present/show_device.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QWidget>

#include "form/control_ids.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"
#include "present/show_hex_dump.h"
#include "tests/present/fixture_records.h"
#include "tests/present/form_harness.h"

namespace {

class ShowDeviceForm : public testing::Test {
protected:
    // The form's state after showing `records` one after another on one live form.
    static std::vector<FormState> ShowInTurn(const std::vector<PciDeviceRecord>& records, HFONT font = nullptr) {
        std::vector<FormState> states;
        EXPECT_TRUE(OnLiveForm([&](HWND dialog) {
            for (const PciDeviceRecord& record : records) {
                present::ShowDevice(dialog, record, font);
                states.push_back(ReadForm(dialog));
            }
        }));
        return states;
    }
};

// The four name fields: vendor and device from pci.ids, the class names from the
// class-code table.
std::map<int, std::string> Names(const char* vendor, const char* device, const char* baseClass,
                                 const char* subclass) {
    return {{IDC_VENDOR_NAME, vendor},
            {IDC_DEVICE_NAME, device},
            {IDC_BASE_CLASS_NAME, baseClass},
            {IDC_SUB_CLASS_NAME, subclass}};
}

// The form of a record whose bytes are all alike, beside the names in `texts`: every 16-bit
// field, every byte field, every 32-bit field and every byte at 0x3C to 0x3F shows
// the same text as its kind.
std::map<int, std::string> UniformTexts(std::map<int, std::string> texts, const char* word, const char* byte,
                                        const char* dword, const char* interruptByte) {
    for (int control : {IDC_VENDOR_ID, IDC_DEVICE_ID, IDC_STATUS, IDC_COMMAND}) texts[control] = word;
    for (int control : {IDC_BASE_CLASS, IDC_SUB_CLASS, IDC_PROG_IF, IDC_REVISION_ID, IDC_BIST, IDC_LATENCY,
                        IDC_CACHE_LINE}) {
        texts[control] = byte;
    }
    for (int control : {IDC_BAR0, IDC_BAR1, IDC_BAR2, IDC_BAR3, IDC_BAR4, IDC_BAR5, IDC_RESERVED_28,
                        IDC_RESERVED_2C, IDC_RESERVED_34, IDC_RESERVED_38, IDC_ROM_ADDRESS}) {
        texts[control] = dword;
    }
    for (int control : {IDC_MIN_GNT, IDC_MAX_LAT, IDC_INTERRUPT_LINE, IDC_INTERRUPT_PIN}) {
        texts[control] = interruptByte;
    }
    return texts;
}

TEST_F(ShowDeviceForm, ShowsABridgeThroughTheType0Fields) {
    const PciDeviceRecord bridge = BridgeRecord();
    const FormState state = ShowInTurn({bridge}).at(0);

    std::map<int, std::string> texts = Names("Intel Corporation", "82801 PCI Bridge", "Bridge", "PCI-PCI");
    texts.insert({
        {IDC_VENDOR_ID, "0x8086"},      {IDC_DEVICE_ID, "0x244E"},      {IDC_STATUS, "0x0010"},
        {IDC_COMMAND, "0x0107"},        {IDC_BASE_CLASS, "0x06"},       {IDC_SUB_CLASS, "0x04"},
        {IDC_PROG_IF, "0x01"},          {IDC_REVISION_ID, "0xA1"},      {IDC_BIST, "0x00"},
        {IDC_LATENCY, "0x00"},          {IDC_CACHE_LINE, "0x10"},       {IDC_BAR0, "0x0000"},
        {IDC_BAR1, "0x0000"},           {IDC_BAR2, "0x40030200"},       {IDC_BAR3, "0x228001F1"},
        {IDC_BAR4, "0xFEF0FEF0"},       {IDC_BAR5, "0x1FFF1"},          {IDC_RESERVED_28, "0x0000"},
        {IDC_RESERVED_2C, "0x0000"},    {IDC_RESERVED_34, "0x0050"},    {IDC_RESERVED_38, "0xD0001"},
        {IDC_ROM_ADDRESS, "0x0000"},    {IDC_MIN_GNT, "0x0002"},        {IDC_MAX_LAT, "0x0000"},
        {IDC_INTERRUPT_LINE, "0x000B"}, {IDC_INTERRUPT_PIN, "0x0001"},
    });
    EXPECT_EQ(state.texts, texts);
    EXPECT_EQ(state.checked, (std::set<int>{IDC_STATUS_FAST, IDC_COMMAND_SERR, IDC_COMMAND_BUSM, IDC_COMMAND_MEM,
                                            IDC_COMMAND_IO, IDC_BAR0_32, IDC_BAR1_32, IDC_BAR2_32, IDC_BAR3_IO,
                                            IDC_BAR4_32, IDC_BAR5_IO, IDC_PIN_A}));
    ASSERT_EQ(state.dump.size(), 16u);
    EXPECT_EQ(state.dump[0], "00  86 80 4E 24 07 01 10 00 A1 01 04 06 10 00 01 00");
    EXPECT_EQ(state.dump[3], "30  00 00 00 00 50 00 00 00 01 00 0D 00 0B 01 02 00");
}

TEST_F(ShowDeviceForm, ShowsRecordsOfAllOnesAndAllZeros) {
    const PciDeviceRecord ones = AllOnesRecord();
    const PciDeviceRecord zeros = AllZeroRecord();
    const FormState onesState = ShowInTurn({ones}).at(0);
    const FormState zerosState = ShowInTurn({zeros}).at(0);

    EXPECT_EQ(onesState.texts, UniformTexts(Names("Unknown Vendor", "", "Unknown", "Unknown"), "0xFFFF", "0xFF", "0xFFFFFFFF", "0x00FF"));
    const std::set<int> onesChecked = {
        IDC_STATUS_PE,    IDC_STATUS_SE,   IDC_STATUS_MA,    IDC_STATUS_TA,   IDC_STATUS_SA,    IDC_STATUS_MED,
        IDC_STATUS_SLOW,  IDC_STATUS_DP,   IDC_STATUS_B2B,   IDC_COMMAND_B2B, IDC_COMMAND_SERR, IDC_COMMAND_WAIT,
        IDC_COMMAND_PE,   IDC_COMMAND_VGA, IDC_COMMAND_MWI,  IDC_COMMAND_SPC, IDC_COMMAND_BUSM, IDC_COMMAND_MEM,
        IDC_COMMAND_IO,   IDC_BAR0_IO,     IDC_BAR1_IO,      IDC_BAR2_IO,     IDC_BAR3_IO,      IDC_BAR4_IO,
        IDC_BAR5_IO,      IDC_ROM_ENABLE,
    };
    EXPECT_EQ(onesState.checked, onesChecked);

    EXPECT_EQ(zerosState.texts, UniformTexts(Names("Unknown Vendor", "", "Old", "non-Vga"), "0x0000", "0x00", "0x0000", "0x0000"));
    EXPECT_EQ(zerosState.checked, (std::set<int>{IDC_STATUS_FAST, IDC_BAR0_32, IDC_BAR1_32, IDC_BAR2_32,
                                                 IDC_BAR3_32, IDC_BAR4_32, IDC_BAR5_32}));
    for (const FormState* state : {&onesState, &zerosState}) {
        EXPECT_EQ(state->dump.size(), 16u);
    }
}

TEST_F(ShowDeviceForm, ShowingAnotherRecordAndTheFirstAgainLeavesNothingBehind) {
    const std::vector<FormState> states = ShowInTurn({BridgeRecord(), AllOnesRecord(), BridgeRecord()});
    EXPECT_NE(states[1].texts, states[0].texts);
    EXPECT_EQ(states[2].texts, states[0].texts);
    EXPECT_EQ(states[2].checked, states[0].checked);
    EXPECT_EQ(states[2].dump, states[0].dump);
    for (const FormState& state : states) EXPECT_EQ(state.dump.size(), 16u);
}

QWidget* HexDumpWidget() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QString::number(IDC_HEX_DUMP)) return widget;
    }
    return nullptr;
}

TEST_F(ShowDeviceForm, TheDumpIsInTheFixedPitchFontAndFilledWithoutOne) {
    LOGFONTA description{};
    description.lfPitchAndFamily = FIXED_PITCH;
    const HFONT font = CreateFontIndirectA(&description);
    ASSERT_NE(font, nullptr);
    bool fixedPitch = false;
    std::size_t linesWithoutFont = 0;
    EXPECT_TRUE(OnLiveForm([&](HWND dialog) {
        present::ShowDevice(dialog, HostBridgeRecord(), font);
        const QWidget* list = HexDumpWidget();
        ASSERT_NE(list, nullptr);
        fixedPitch = QFontInfo(list->font()).fixedPitch();
        present::ShowHexDump(dialog, AllOnesRecord(), nullptr);
        linesWithoutFont = ReadForm(dialog).dump.size();
    }));
    DeleteObject(font);
    EXPECT_TRUE(fixedPitch);
    EXPECT_EQ(linesWithoutFont, 16u);
}

} // namespace
