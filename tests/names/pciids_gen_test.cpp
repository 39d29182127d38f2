#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/pciids/id_tables.h"
#include "tools/pciids/pci_ids_list.h"
#include "tools/pciids/table_source.h"

namespace {

namespace fs = std::filesystem;

// A small list in the form of the PCI ID Repository's, with the kinds of lines the
// real one has: header comments, comments among devices, subsystem lines, an
// unsorted group, vendor IDs marked wrong and illegal, a class section, CRLF.
const char kList[] =
    "#\n"
    "#\tList of PCI ID's\n"
    "#\n"
    "#\tVersion: 2099.01.02\n"
    "#\tDate:    2099-01-02 03:04:05\n"
    "#\n"
    "\n"
    "# Syntax:\n"
    "0001  SafeNet (wrong ID)\n"
    "\t0002  Device under a wrong ID\n"
    "0b0b  Bee Corp, Inc. [BEE]\n"
    "# a comment among devices\n"
    "\t0030  X1\n"
    "\t0010  B52 \"Bomber\" \\ controller\r\n"
    "\t\t0b0b 0001  Subsystem line\n"
    "\t0020  Gadget\n"
    "0a0a  Aye Ltd\n"
    "\t0001  Widget\n"
    "0c0c  Cee, Inc.\n"
    "0d0d  Dee (Wrong ID)\n"
    "ffff  Illegal Vendor ID\n"
    "C 00  Unclassified device\n"
    "\t00  Non-VGA unclassified device\n"
    "\t\t00  Programming interface\n";

// Rows that replace the list's, out of ascending order and with a duplicate key.
const ReferenceRows kReference{
    .vendors = {{0x0C0C, "C", "Cee (reference)"}, {0x0A0B, "AB", "Ay-Bee"}},
    .devices =
        {
            {{0x0B0B, 0x0005, "B5", "after 0010"}, 0x0010},
            {{0x0B0B, 0x0020, "", "first gadget"}},
            {{0x0B0B, 0x0020, "G2", ""}},
        },
};

bool Read(const std::string& text, PciIdsList& list, std::string& error) {
    std::istringstream in(text);
    return ReadPciIds(in, list, error);
}

IdTables Build(const std::string& text) {
    PciIdsList list;
    IdTables tables;
    std::string error;
    EXPECT_TRUE(Read(text, list, error)) << error;
    EXPECT_TRUE(BuildIdTables(list, kReference, tables, error)) << error;
    return tables;
}

std::string Vendors(const IdTables& tables) {
    std::string text;
    for (const VendorRow& row : tables.vendors) text += row.shortName + "|" + row.longName + "\n";
    return text;
}

std::string Devices(const IdTables& tables) {
    std::string text;
    for (const DeviceRow& row : tables.devices) {
        text += std::to_string(row.vendorId) + "/" + std::to_string(row.deviceId) + " [" + row.chipName + "] [" +
                row.description + "]\n";
    }
    return text;
}

TEST(PciIdsGenerator, BuildsRowsFromTheListAndTheReferenceRows) {
    const IdTables tables = Build(kList);
    EXPECT_EQ(Vendors(tables),
              "Aye|Aye Ltd\n"
              "BEE|Bee Corp, Inc. [BEE]\n"
              "C|Cee (reference)\n"
              "AB|Ay-Bee\n");  // below the reference row before it: directly after that row
    EXPECT_EQ(Devices(tables),
              "2570/1 [] [Widget]\n"
              "2827/16 [B52] [\"Bomber\" \\ controller]\n"
              "2827/5 [B5] [after 0010]\n"
              "2827/32 [] [first gadget]\n"
              "2827/32 [G2] []\n"
              "2827/48 [X1] []\n");
}

TEST(PciIdsGenerator, RejectsMalformedLists) {
    struct Case {
        const char* list;
        const char* error;
    };
    const Case cases[] = {
        {"0b0b  Bee\n0b0b  Again\n", "line 2: vendor listed twice"},
        {"0b0b  Bee\n\t0001  A\n# note\n\t0001  B\n", "line 4: device listed twice"},
        {"\t0001  Orphan\n", "line 1: device line before any vendor"},
        {"0b0b  Bee\n\tzz01  Bad\n", "line 2: not a device line"},
        {"0b0b\n", "line 1: not a vendor, device or class line"},
        {"0b0b  \n", "line 1: not a vendor, device or class line"},
        {"Z 00  Unknown section\n", "line 1: not a vendor, device or class line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        PciIdsList list;
        std::string error;
        EXPECT_FALSE(Read(c.list, list, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PciIdsGenerator, RefusesDeviceRowsWithoutAVendorRow) {
    PciIdsList list;
    IdTables tables;
    std::string error;
    ASSERT_TRUE(Read("0a0a  Aye\n", list, error));
    const ReferenceRows orphan{.vendors = {}, .devices = {{{0x0B0B, 0x0001, "", "Orphan"}}}};
    EXPECT_FALSE(BuildIdTables(list, orphan, tables, error));
    EXPECT_EQ(error, "device rows of vendor 0B0B have no vendor row");
}

TEST(PciIdsGenerator, WritesExactBytesAsLiterals) {
    EXPECT_EQ(CStringLiteral(""), "\"\"");
    EXPECT_EQ(CStringLiteral("a \"b\" \\ c"), "\"a \\\"b\\\" \\\\ c\"");
    EXPECT_EQ(CStringLiteral("What?" "?!"), "\"What?\\?!\"");  // "??!" is a trigraph
    EXPECT_EQ(CStringLiteral("f\xC3\xBCr\t"), "\"f\\303\\274r\\011\"");
}

TEST(PciIdsGenerator, SourceNamesItsListAndEndsEachTable) {
    PciIdsList list;
    std::string error;
    ASSERT_TRUE(Read(kList, list, error)) << error;
    std::ostringstream out;
    WriteTableSource(out, list, Build(kList));
    const std::string source = out.str();
    EXPECT_TRUE(source.starts_with(
        "// Generated by pciids_gen from pci.ids version 2099.01.02 (2099-01-02 03:04:05).\n"));
    EXPECT_NE(source.find("//  List of PCI ID's\n"), std::string::npos);
    EXPECT_NE(source.find("    {0x0B0B, 0x0010, \"B52\", \"\\\"Bomber\\\" \\\\ controller\"},\n"),
              std::string::npos);
    EXPECT_NE(source.find("    {0x0A0B, \"AB\", \"Ay-Bee\"},\n"
                          "    {kTableEnd, \"Unknown\", \"Unknown Vendor\"},\n};\n"),
              std::string::npos);
    EXPECT_TRUE(source.ends_with("    {0x0B0B, 0x0030, \"X1\", \"\"},\n"
                                 "    {kTableEnd, 0xFFFF, \"\", \"\"},\n};\n"));
}

class PciIdsGenProgram : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pciids_gen_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int Run(const fs::path& list, const fs::path& output) {
        const std::string program = std::string(std::getenv("BUSLENS_BUILD_DIR")) + "/bin/pciids_gen";
        const std::string command = program + " " + list.string() + " " + output.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(PciIdsGenProgram, ReplacesTheOutputOnlyOnSuccess) {
    const fs::path output = dir_ / "tables.cpp";
    WriteFile(output, "previous");
    WriteFile(dir_ / "bad.ids", "0b0b  Bee\n0b0b  Again\n");
    EXPECT_NE(Run(dir_ / "bad.ids", output), 0);
    EXPECT_NE(Run(dir_ / "absent.ids", output), 0);
    EXPECT_EQ(ReadFile(output), "previous");

    // The program adds BusLens's own reference rows, whose vendors the list must name.
    WriteFile(dir_ / "good.ids", std::string(kList) + "1031  Miro\n1042  Micron\n11fe  Comtrol\n");
    EXPECT_EQ(Run(dir_ / "good.ids", output), 0);
    EXPECT_TRUE(ReadFile(output).starts_with("// Generated by pciids_gen from pci.ids version 2099.01.02"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);  // no part file left
}

}  // namespace
