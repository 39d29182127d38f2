// Writing the tables as the C++ source of VendorTable and DeviceTable.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "tools/pciids/id_tables.h"
#include "tools/pciids/pci_ids_list.h"

// A C++ string literal with the exact bytes of text; bytes outside printable
// ASCII are written as octal escapes.
std::string CStringLiteral(std::string_view text);

// Writes the source, headed by the list's version, date and leading comments, and
// ends each table with its terminating row.
void WriteTableSource(std::ostream& out, const PciIdsList& list, const IdTables& tables);
