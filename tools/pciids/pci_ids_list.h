// Reading a pci.ids list (the format of the PCI ID Repository): vendor lines
// "vvvv  name", device lines "\tdddd  name". Subsystem lines, comments and the
// class section ("C cc  name" and its lines) are read past.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct ListDevice {
    std::uint16_t id;
    std::string name;
};

struct ListVendor {
    std::uint16_t id;
    std::string name;
    std::vector<ListDevice> devices;  // in list order
};

struct PciIdsList {
    std::string version;           // from the "Version:" line of the leading comments
    std::string date;              // from the "Date:" line of the leading comments
    std::vector<std::string> notice;  // the leading comment lines, without "#"
    std::vector<ListVendor> vendors;  // in list order
};

// Fills list from in. On a line of no known form (an ID line without a name
// among them), or a vendor or device that the list names twice, sets error (with
// the line number) and returns false.
bool ReadPciIds(std::istream& in, PciIdsList& list, std::string& error);
