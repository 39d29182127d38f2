// pciids_gen LIST OUTPUT: turns the pci.ids file LIST into the C++ source of the
// built-in ID tables. OUTPUT is replaced only once the whole source is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/pciids/id_tables.h"
#include "tools/pciids/pci_ids_list.h"
#include "tools/pciids/reference_rows.h"
#include "tools/pciids/table_source.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "pciids_gen: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: pciids_gen LIST OUTPUT");
    const std::string listPath = argv[1];
    const std::filesystem::path outputPath = argv[2];

    std::ifstream in(listPath);
    if (!in) return Fail("cannot open " + listPath);
    PciIdsList list;
    IdTables tables;
    std::string error;
    if (!ReadPciIds(in, list, error)) return Fail(listPath + ": " + error);
    if (!BuildIdTables(list, BusLensReferenceRows(), tables, error)) return Fail(listPath + ": " + error);

    std::filesystem::path partPath = outputPath;
    partPath += ".part";
    std::error_code ec;
    {
        std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
        WriteTableSource(out, list, tables);
        out.close();
        if (!out) {
            std::filesystem::remove(partPath, ec);
            return Fail("cannot write " + partPath.string());
        }
    }
    std::filesystem::rename(partPath, outputPath, ec);
    if (ec) {
        std::filesystem::remove(partPath, ec);
        return Fail("cannot replace " + outputPath.string());
    }
    std::cout << "pciids_gen: " << tables.vendors.size() << " vendor rows and " << tables.devices.size()
              << " device rows from pci.ids " << list.version << '\n';
    return 0;
}
