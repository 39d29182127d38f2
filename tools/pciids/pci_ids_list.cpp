#include "tools/pciids/pci_ids_list.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace {

bool ParseHexId(std::string_view digits, std::uint16_t& id) {
    if (digits.size() != 4) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 16);
    return ec == std::errc() && end == digits.data() + digits.size();
}

std::string_view TrimRight(std::string_view text) {
    const auto end = text.find_last_not_of(" \t\r");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// "hhhh  name": four hex digits, blanks, a name.
bool ParseIdLine(std::string_view line, std::uint16_t& id, std::string& name) {
    if (line.size() < 5 || line[4] != ' ' || !ParseHexId(line.substr(0, 4), id)) return false;
    const auto start = line.find_first_not_of(' ', 4);
    if (start == std::string_view::npos) return false;
    name = line.substr(start);
    return true;
}

// "#\tVersion: 2023.04.10" gives "2023.04.10" for key "Version:".
void TakeHeaderField(std::string_view comment, std::string_view key, std::string& field) {
    const auto at = comment.find(key);
    if (!field.empty() || at == std::string_view::npos) return;
    const auto start = comment.find_first_not_of(" \t", at + key.size());
    if (start != std::string_view::npos) field = comment.substr(start);
}

enum class Section { kNone, kVendor, kOther };

}  // namespace

bool ReadPciIds(std::istream& in, PciIdsList& list, std::string& error) {
    list = {};
    Section section = Section::kNone;
    bool inLeadingComments = true;
    std::set<std::uint16_t> vendorIds;
    std::set<std::uint16_t> deviceIds;  // of the current vendor
    std::string rawLine;
    for (int number = 1; std::getline(in, rawLine); ++number) {
        const std::string_view line = TrimRight(rawLine);
        const auto fail = [&](std::string_view what) {
            error = "line " + std::to_string(number) + ": " + std::string(what);
            return false;
        };
        if (line.empty() || line.front() == '#') {
            if (!inLeadingComments) continue;
            if (line.empty()) {
                inLeadingComments = list.notice.empty();
                continue;
            }
            std::string_view comment = line.substr(1);
            if (!comment.empty() && comment.front() == '\t') comment.remove_prefix(1);
            list.notice.emplace_back(comment);
            TakeHeaderField(comment, "Version:", list.version);
            TakeHeaderField(comment, "Date:", list.date);
            continue;
        }
        inLeadingComments = false;
        if (line.starts_with("\t\t")) continue;  // subsystem, or a class's programming interface
        if (line.front() == '\t') {
            if (section == Section::kNone) return fail("device line before any vendor");
            if (section == Section::kOther) continue;  // a subclass
            ListDevice device{};
            if (!ParseIdLine(line.substr(1), device.id, device.name)) return fail("not a device line");
            if (!deviceIds.insert(device.id).second) return fail("device listed twice");
            list.vendors.back().devices.push_back(std::move(device));
            continue;
        }
        if (line.starts_with("C ")) {
            section = Section::kOther;
            continue;
        }
        ListVendor vendor{};
        if (!ParseIdLine(line, vendor.id, vendor.name)) return fail("not a vendor, device or class line");
        if (!vendorIds.insert(vendor.id).second) return fail("vendor listed twice");
        list.vendors.push_back(std::move(vendor));
        deviceIds.clear();
        section = Section::kVendor;
    }
    if (in.bad()) {
        error = "read error";
        return false;
    }
    return true;
}
