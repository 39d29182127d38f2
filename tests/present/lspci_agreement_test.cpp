// lspci decodes the same bytes on its own. The fixtures are written as an `lspci -x`
// dump, and every indicator is held against what `lspci -F <dump> -vvv` prints.
// Where lspci prints nothing for a field, the test checks that it is one of the cases
// lspci is known to pass over: this window shows every field of the type-0 layout,
// whatever the header says, while lspci follows the header type.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "form/control_ids.h"
#include "present/header_format.h"
#include "tests/present/field_view.h"
#include "tests/present/fixture_records.h"
#include "tests/support/command_output.h"

namespace {

// What lspci -vvv prints for one function.
struct LspciView {
    bool headerKnown = true;
    std::map<std::string, bool> control;  // "I/O+" gives {"I/O", true}
    std::map<std::string, bool> status;
    std::string devsel;
    std::map<int, std::string> regions;  // register number -> the rest of its line
    std::optional<std::string> rom;
    std::optional<char> pin;
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::map<std::string, bool> Flags(const std::string& list, std::string* devsel) {
    std::map<std::string, bool> flags;
    std::istringstream words(list);
    for (std::string word; words >> word;) {
        if (StartsWith(word, "DEVSEL=")) {
            *devsel = word.substr(7);
        } else if (word.back() == '+' || word.back() == '-') {
            flags[word.substr(0, word.size() - 1)] = word.back() == '+';
        }
    }
    return flags;
}

LspciView ParseFunction(const std::vector<std::string>& lines) {
    LspciView view;
    for (const std::string& line : lines) {
        std::string unused;
        if (StartsWith(line, "!!! Unknown header type")) view.headerKnown = false;
        if (StartsWith(line, "Control:")) view.control = Flags(line.substr(8), &unused);
        if (StartsWith(line, "Status:")) view.status = Flags(line.substr(7), &view.devsel);
        if (StartsWith(line, "Region ")) view.regions[line[7] - '0'] = line.substr(10);
        if (StartsWith(line, "Expansion ROM at ")) view.rom = line;
        if (StartsWith(line, "Interrupt: pin ")) view.pin = line[15];
    }
    return view;
}

// Functions by their "BB:DD.F", each with its lines, tabs taken off.
std::map<std::string, std::vector<std::string>> SplitFunctions(const std::string& output) {
    std::map<std::string, std::vector<std::string>> functions;
    std::istringstream in(output);
    std::string current;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line[0] != '\t') {
            current = line.substr(0, 7);
            functions[current];
        } else {
            functions[current].push_back(line.substr(line.find_first_not_of('\t')));
        }
    }
    return functions;
}

// Functions 0 to 7 of devices 0 to 31 of bus 0: room for 256 records.
std::string Slot(std::size_t index) {
    char text[sizeof "00:1f.7"];
    std::snprintf(text, sizeof text, "00:%02x.%u", static_cast<unsigned>(index >> 3 & 0x1F),
                  static_cast<unsigned>(index & 7));
    return text;
}

// Each line of the window's hex dump, "00  86 80 ...", is a line of `lspci -x` once
// a colon follows its offset.
std::string WriteDump(const std::vector<PciDeviceRecord>& records, const std::filesystem::path& path) {
    std::ofstream dump(path);
    for (std::size_t i = 0; i < records.size(); ++i) {
        dump << Slot(i) << " fixture\n";
        for (std::string line : present::FormatHexDump(records[i])) {
            line[2] = ':';
            dump << line << '\n';
        }
        dump << '\n';
    }
    return path.string();
}

std::string RunLspci(const std::string& dumpPath) {
    return CommandOutput("lspci -F '" + dumpPath + "' -vvv 2>/dev/null");
}

bool On(const PciDeviceRecord& record, int field, int indicator) {
    return ViewField(record, field).on.count(indicator) == 1;
}

const std::pair<int, const char*> kCommandFlags[] = {
    {IDC_COMMAND_IO, "I/O"},      {IDC_COMMAND_MEM, "Mem"},       {IDC_COMMAND_BUSM, "BusMaster"},
    {IDC_COMMAND_SPC, "SpecCycle"}, {IDC_COMMAND_MWI, "MemWINV"}, {IDC_COMMAND_VGA, "VGASnoop"},
    {IDC_COMMAND_PE, "ParErr"},   {IDC_COMMAND_WAIT, "Stepping"}, {IDC_COMMAND_SERR, "SERR"},
    {IDC_COMMAND_B2B, "FastB2B"},
};

// lspci names the status bits by the side of the transaction: ">" signaled, "<" received.
const std::pair<int, const char*> kStatusFlags[] = {
    {IDC_STATUS_PE, "<PERR"},    {IDC_STATUS_SE, ">SERR"},   {IDC_STATUS_MA, "<MAbort"},
    {IDC_STATUS_TA, "<TAbort"},  {IDC_STATUS_SA, ">TAbort"}, {IDC_STATUS_DP, "ParErr"},
    {IDC_STATUS_B2B, "FastB2B"},
};

const std::map<std::string, std::set<int>> kDevselIndicators = {
    {"fast", {IDC_STATUS_FAST}},
    {"medium", {IDC_STATUS_MED}},
    {"slow", {IDC_STATUS_SLOW}},
    {"??", {IDC_STATUS_MED, IDC_STATUS_SLOW}},  // the reserved code 11b
};

const int kBarFields[] = {IDC_BAR0, IDC_BAR1, IDC_BAR2, IDC_BAR3, IDC_BAR4, IDC_BAR5};

// Each register's five indicators on form 102.
struct BarIndicators {
    int io, prefetch, bits32, below1Mb, bits64;
};
const BarIndicators kBarIndicators[] = {
    {IDC_BAR0_IO, IDC_BAR0_PREFETCH, IDC_BAR0_32, IDC_BAR0_1MB, IDC_BAR0_64},
    {IDC_BAR1_IO, IDC_BAR1_PREFETCH, IDC_BAR1_32, IDC_BAR1_1MB, IDC_BAR1_64},
    {IDC_BAR2_IO, IDC_BAR2_PREFETCH, IDC_BAR2_32, IDC_BAR2_1MB, IDC_BAR2_64},
    {IDC_BAR3_IO, IDC_BAR3_PREFETCH, IDC_BAR3_32, IDC_BAR3_1MB, IDC_BAR3_64},
    {IDC_BAR4_IO, IDC_BAR4_PREFETCH, IDC_BAR4_32, IDC_BAR4_1MB, IDC_BAR4_64},
    {IDC_BAR5_IO, IDC_BAR5_PREFETCH, IDC_BAR5_32, IDC_BAR5_1MB, IDC_BAR5_64},
};

// The indicators of register n that lspci's description of the region turns on.
std::set<int> RegionIndicators(int n, const std::string& region) {
    const BarIndicators& bar = kBarIndicators[n];
    if (StartsWith(region, "I/O ports at")) return {bar.io};
    std::set<int> on;
    if (region.find(", prefetchable)") != std::string::npos) on.insert(bar.prefetch);
    if (region.find("(32-bit") != std::string::npos) on.insert(bar.bits32);
    if (region.find("(low-1M") != std::string::npos) on.insert(bar.below1Mb);
    if (region.find("(64-bit") != std::string::npos) on.insert(bar.bits64);
    return on;  // "(type 3": memory type 11b
}

// lspci decodes six registers of a type-0 header, two of a bridge's, one of a CardBus bridge's.
int RegionsOfHeaderType(int headerType) { return headerType == 0 ? 6 : 3 - headerType; }

void ExpectRegionsAgree(const PciDeviceRecord& record, const LspciView& lspci, int headerType) {
    bool upperHalf = false;  // register n is the upper half of a 64-bit pair
    for (int n = 0; n < 6; ++n) {
        const FieldView ours = ViewField(record, kBarFields[n]);
        const auto region = lspci.regions.find(n);
        if (region != lspci.regions.end()) {
            EXPECT_EQ(ours.on, RegionIndicators(n, region->second)) << "Region " << n << ": " << region->second;
            upperHalf = ours.on.count(kBarIndicators[n].bits64) == 1;
            continue;
        }
        // lspci leaves out unused registers (0, or all ones), decodes a 64-bit pair
        // as one region, and reads a bridge's header past its registers in the
        // bridge's layout; this window decodes each of the six on its own.
        const bool unused = ours.text == "0x0000" || ours.text == "0xFFFFFFFF";
        EXPECT_TRUE(unused || upperHalf || n >= RegionsOfHeaderType(headerType))
            << "lspci shows no region " << n << ", " << ours;
        upperHalf = false;
    }
}

TEST(LspciAgreement, EveryIndicatorAgreesWithLspci) {
    if (std::system("lspci --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "lspci is not installed";
    // The fixtures, then one record for each bit of the command and status registers.
    std::vector<PciDeviceRecord> records = AllFixtureRecords();
    for (unsigned bit = 0; bit < 16; ++bit) {
        PciDeviceRecord& record = records.emplace_back(HostBridgeRecord());
        record.configSpace[0x04] = record.configSpace[0x06] = static_cast<std::uint8_t>(1u << bit);
        record.configSpace[0x05] = record.configSpace[0x07] = static_cast<std::uint8_t>(1u << bit >> 8);
    }
    const auto dumpPath = std::filesystem::temp_directory_path() / ("present_lspci_" + std::to_string(getpid()));
    const auto functions = SplitFunctions(RunLspci(WriteDump(records, dumpPath)));
    std::filesystem::remove(dumpPath);
    ASSERT_EQ(functions.size(), records.size());

    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("fixture " + Slot(i));
        const PciDeviceRecord& record = records[i];
        const LspciView lspci = ParseFunction(functions.at(Slot(i)));
        const int headerType = record.configSpace[0x0E] & 0x7F;

        // Interrupt pin: lspci prints a pin above 4 as a letter past D, a pin that
        // names no INTx# line; this window turns no pin indicator on for it.
        const int pins[] = {IDC_PIN_A, IDC_PIN_B, IDC_PIN_C, IDC_PIN_D};
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(On(record, IDC_INTERRUPT_PIN, pins[p]), lspci.pin == 'A' + p) << "pin indicator " << p;
        }

        // lspci decodes nothing else of a header type it does not know; this
        // window reads every header through the type-0 layout.
        if (headerType > 2) {
            EXPECT_FALSE(lspci.headerKnown);
            continue;
        }
        for (const auto& [control, flag] : kCommandFlags) {
            EXPECT_EQ(On(record, IDC_COMMAND, control), lspci.control.at(flag)) << "Control " << flag;
        }
        for (const auto& [control, flag] : kStatusFlags) {
            EXPECT_EQ(On(record, IDC_STATUS, control), lspci.status.at(flag)) << "Status " << flag;
        }
        std::set<int> timing = ViewField(record, IDC_STATUS).on;
        std::erase_if(timing, [](int c) { return c < IDC_STATUS_FAST || c > IDC_STATUS_SLOW; });
        EXPECT_EQ(timing, kDevselIndicators.at(lspci.devsel)) << "DEVSEL=" << lspci.devsel;

        ExpectRegionsAgree(record, lspci, headerType);
        const bool bridge = headerType == 1;

        // A bridge has its ROM address at 0x38, which this window shows whole as
        // "Reserved x38"; "Enable" reads bit 0 of 0x30, as in a type-0 header.
        const std::uint32_t romWord = ConfigDword(record, bridge ? 0x38 : 0x30);
        const bool romEnabled = lspci.rom && !lspci.rom->ends_with("[disabled]");
        EXPECT_EQ(romEnabled, (romWord & 1) == 1) << lspci.rom.value_or("no ROM line");
        if (!bridge) {
            EXPECT_EQ(On(record, IDC_ROM_ADDRESS, IDC_ROM_ENABLE), romEnabled);
        }
    }
}

} // namespace
