// The dump source on dumps that the real lspci writes from fixture trees, on the
// forms lspci reads, and on damaged files: all without a running driver.
#include "driver/dump_snapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "driver/driver_codes.h"
#include "driver/sysfs_snapshot.h"
#include "tests/driver/sysfs_tree.h"

namespace {

bool HaveLspci() { return std::system("lspci --version > /dev/null 2>&1") == 0; }

// A type-0 header without a capability list, so that lspci -vvv describes it plainly.
std::string PlainHeader(int seed, std::size_t size = 256) {
    std::string config = ConfigBytes(seed, size);
    config[0x06] = static_cast<char>(config[0x06] & ~0x10);
    config[0x0E] = 0;
    return config;
}

struct Taken {
    std::uint32_t status;
    std::vector<PciDeviceRecord> records;
    std::string notes;
};

Taken TakeDump(const std::string& path) {
    Taken taken;
    testing::internal::CaptureStderr();
    taken.status = TakeDumpSnapshot(path, taken.records);
    taken.notes = testing::internal::GetCapturedStderr();
    return taken;
}

std::string Note(const std::string& text) { return std::string(program_invocation_short_name) + ": " + text + "\n"; }

std::string Bytes(const PciDeviceRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class DumpSnapshot : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = scratch_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    ScratchDirectory scratch_;
};

TEST_F(DumpSnapshot, LspciDumpsOpenToWhatTheLiveSourceShows) {
    if (!HaveLspci()) GTEST_SKIP() << "lspci is not installed";
    SysfsTree tree;
    tree.AddLspciFunction("0000:00:00.0", PlainHeader(1));
    tree.AddLspciFunction("0000:00:1f.3", PlainHeader(2));
    tree.AddLspciFunction("0000:02:00.0", PlainHeader(3, 64));
    tree.AddLspciFunction("0001:00:00.0", PlainHeader(4, 4096));
    tree.AddLspciFunction("10000:05:01.7", PlainHeader(5));
    std::vector<PciDeviceRecord> live;
    ASSERT_EQ(TakeSysfsSnapshot(tree.root(), live), kStatusSuccess);
    ASSERT_EQ(live.size(), 5u);

    const struct {
        const char* options;
        std::size_t held;  // bytes of each function the dump holds
    } forms[] = {{"-x", 64}, {"-xx", 64}, {"-xxx", 256}, {"-xxxx", 256}, {"-D -xxx", 256}, {"-vvv -xxx", 256},
                 {"-n -xxx", 256}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.options);
        const Taken taken = TakeDump(Write("dump.txt", tree.Lspci(form.options)));
        ASSERT_EQ(taken.status, kStatusSuccess) << taken.notes;
        EXPECT_EQ(taken.notes, "");
        ASSERT_EQ(taken.records.size(), live.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            PciDeviceRecord expected = live[i];
            std::fill(std::begin(expected.configSpace) + form.held, std::end(expected.configSpace), 0);
            EXPECT_EQ(Bytes(taken.records[i]), Bytes(expected)) << "record " << i;
        }
    }
}

TEST_F(DumpSnapshot, ReadsEveryFormLspciReads) {
    const std::string text =
        "01:00.1 Ethernet controller: written by hand, out of order\r\n"
        "00: AB cd\r\n"
        "\r\n"
        "ffffff:ff:1f.7 bridge\n"
        "\tControl: I/O+ Mem+\n"
        "\t\tand deeper\n"
        "10: 11 22 33 \n"
        "ff0: 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10\n"
        "  \n"
        "0000:00:00.0 first\n"
        "3c: 0b\n";
    const Taken taken = TakeDump(Write("forms.txt", text));
    ASSERT_EQ(taken.status, kStatusSuccess) << taken.notes;
    ASSERT_EQ(taken.records.size(), 3u);
    EXPECT_EQ(taken.records[0].busNumber, 0u);
    EXPECT_EQ(taken.records[0].configSpace[0x3C], 0x0B);
    EXPECT_EQ(taken.records[1].busNumber, 1u);
    EXPECT_EQ(taken.records[1].slotNumber, 0x20u);
    EXPECT_EQ(taken.records[1].configSpace[0], 0xAB);
    EXPECT_EQ(taken.records[1].configSpace[1], 0xCD);
    EXPECT_EQ(taken.records[1].configSpace[2], 0) << "bytes the dump does not hold are zero";
    EXPECT_EQ(taken.records[2].busNumber, 0xFFFFFFFFu);
    EXPECT_EQ(taken.records[2].slotNumber, 0xFFu);
    EXPECT_EQ(taken.records[2].configSpace[0x12], 0x33);
    EXPECT_EQ(taken.records[2].configSpace[0xFF], 0) << "bytes beyond 256 are read and not kept";
}

TEST_F(DumpSnapshot, ADamagedFileIsRefusedWholeWithItsLine) {
    const std::string header = "0000:00:00.0 Host bridge: Device 8086:1237\n";
    const std::string full = "00: 86 80 37 12 06 00 80 02 02 00 00 06 00 20 00 00\n";
    const struct {
        const char* damage;
        std::string text;
        std::string note;
    } cases[] = {
        {"truncated line", header + full + "10: 00 00 0", ":3: the last line is cut short"},
        {"non-hex byte", header + "00: 86 8g 37 12\n", ":2: not a hex byte"},
        {"one digit", header + "00: 86 8 37 12\n", ":2: not a hex byte"},
        {"two spaces", header + "00: 86  37 12\n", ":2: not a hex byte"},
        {"duplicated slot", header + full + "\n00:00.0 again\n" + full,
         ":4: function 0000:00:00.0 a second time (first on line 1)"},
        {"bytes beyond 4096", header + "ff0: 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10\n",
         ":2: bytes beyond the 4096 of configuration space"},
        {"not a dump", "Hello, this is my machine.\n", ":1: not a line of an lspci dump"},
        {"a listing without bytes", header + "00:01.0 USB controller\n",
         ":1: function 0000:00:00.0 without configuration bytes"},
        {"bytes outside a function", header + full + "\n" + full, ":4: bytes outside a function"},
        {"empty file", "", ": no PCI function in the file"},
        {"blank lines only", "\n\n", ": no PCI function in the file"},
        {"a line without end", std::string(70000, 'x'), ":1: a line longer than 65536 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const std::string path = Write("damaged.txt", c.text);
        const Taken taken = TakeDump(path);
        EXPECT_EQ(taken.status, kStatusInvalidData);
        EXPECT_EQ(taken.notes, Note(path + c.note));
        EXPECT_TRUE(taken.records.empty());
    }
}

TEST_F(DumpSnapshot, HundredMegabytesOfNoiseEndAtTheFirstLine) {
    std::string noise(100 << 20, '\0');
    std::mt19937_64 random(11);
    for (char& c : noise) c = static_cast<char>(random());
    const std::string path = Write("noise.bin", noise);
    const Taken taken = TakeDump(path);
    EXPECT_EQ(taken.status, kStatusInvalidData);
    EXPECT_EQ(taken.notes, Note(path + ":1: not a line of an lspci dump"));
}

TEST_F(DumpSnapshot, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    const struct {
        const char* what;
        std::string path;
        std::uint32_t status;
        const char* reason;
    } cases[] = {
        {"missing", scratch_ / "missing.txt", kStatusFileNotFound, "No such file or directory"},
        {"directory", scratch_.path(), kStatusAccessDenied, "Is a directory"},
        {"read fails", "/proc/self/mem", kStatusGenFailure, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Taken taken = TakeDump(c.path);
        EXPECT_EQ(taken.status, c.status);
        EXPECT_EQ(taken.notes, Note(c.path + ": " + c.reason));
    }
    if (geteuid() != 0) {
        const std::string path = Write("unreadable.txt", "00:00.0 x\n00: 00\n");
        chmod(path.c_str(), 0);
        const Taken taken = TakeDump(path);
        EXPECT_EQ(taken.status, kStatusAccessDenied);
        EXPECT_EQ(taken.notes, Note(path + ": Permission denied"));
    }
}

} // namespace
