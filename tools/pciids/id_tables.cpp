#include "tools/pciids/id_tables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint16_t kTerminatingId = 0xFFFF;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsMarkedInvalid(const ListVendor& vendor) {
    const std::string name = Lowercase(vendor.name);
    return vendor.id == kTerminatingId || name.find("wrong id") != std::string::npos ||
           name.find("illegal vendor id") != std::string::npos;
}

// The abbreviation in a trailing "[...]", else the first word without a trailing comma.
std::string ShortVendorName(std::string_view name) {
    if (name.ends_with(']')) {
        const auto open = name.rfind('[');
        if (open != std::string_view::npos && open + 2 < name.size()) {
            return std::string(name.substr(open + 1, name.size() - open - 2));
        }
    }
    std::string_view word = name.substr(0, name.find(' '));
    while (word.size() > 1 && word.back() == ',') word.remove_suffix(1);
    return std::string(word);
}

DeviceRow SplitDeviceName(std::uint16_t vendorId, const ListDevice& device) {
    const std::string_view name = device.name;
    const auto space = name.find(' ');
    const std::string_view firstWord = name.substr(0, space);
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (std::none_of(firstWord.begin(), firstWord.end(), isDigit)) {
        return {vendorId, device.id, "", device.name};
    }
    std::string_view rest;
    if (space != std::string_view::npos) {
        rest = name.substr(space);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    return {vendorId, device.id, std::string(firstWord), std::string(rest)};
}

constexpr std::uint32_t DeviceKey(std::uint16_t vendorId, std::uint16_t deviceId) {
    return std::uint32_t{vendorId} << 16 | deviceId;
}

template <typename Row>
struct Keyed {
    std::uint32_t key;
    Row row;
};

// Merges reference rows, in their own order, into list rows of ascending keys: a
// reference row stands after every list row whose key is not above its own.
template <typename Row>
std::vector<Row> Merge(std::vector<Keyed<Row>> listRows, std::vector<Keyed<Row>> referenceRows) {
    std::vector<Row> merged;
    merged.reserve(listRows.size() + referenceRows.size());
    auto list = listRows.begin();
    for (auto& reference : referenceRows) {
        for (; list != listRows.end() && list->key <= reference.key; ++list) {
            merged.push_back(std::move(list->row));
        }
        merged.push_back(std::move(reference.row));
    }
    for (; list != listRows.end(); ++list) merged.push_back(std::move(list->row));
    return merged;
}

template <typename Row>
void SortByKey(std::vector<Keyed<Row>>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
}

std::vector<VendorRow> BuildVendorRows(const std::vector<const ListVendor*>& vendors,
                                       const std::vector<VendorRow>& reference) {
    std::set<std::uint16_t> referenceIds;
    std::vector<Keyed<VendorRow>> referenceRows;
    for (const VendorRow& row : reference) {
        referenceIds.insert(row.vendorId);
        referenceRows.push_back({row.vendorId, row});
    }
    std::vector<Keyed<VendorRow>> listRows;
    for (const ListVendor* vendor : vendors) {
        if (referenceIds.count(vendor->id) == 0) {
            listRows.push_back({vendor->id, {vendor->id, ShortVendorName(vendor->name), vendor->name}});
        }
    }
    SortByKey(listRows);
    return Merge(std::move(listRows), std::move(referenceRows));
}

std::vector<DeviceRow> BuildDeviceRows(const std::vector<const ListVendor*>& vendors,
                                       const std::vector<ReferenceDevice>& reference) {
    std::set<std::uint32_t> referenceKeys;
    std::vector<Keyed<DeviceRow>> referenceRows;
    for (const ReferenceDevice& device : reference) {
        const DeviceRow& row = device.row;
        referenceKeys.insert(DeviceKey(row.vendorId, row.deviceId));
        referenceRows.push_back({DeviceKey(row.vendorId, device.after.value_or(row.deviceId)), row});
    }
    // Each vendor's reference rows join its group, in their own order.
    std::stable_sort(referenceRows.begin(), referenceRows.end(),
                     [](const auto& a, const auto& b) { return a.row.vendorId < b.row.vendorId; });
    std::vector<Keyed<DeviceRow>> listRows;
    for (const ListVendor* vendor : vendors) {
        for (const ListDevice& device : vendor->devices) {
            const std::uint32_t key = DeviceKey(vendor->id, device.id);
            if (referenceKeys.count(key) == 0) listRows.push_back({key, SplitDeviceName(vendor->id, device)});
        }
    }
    SortByKey(listRows);
    return Merge(std::move(listRows), std::move(referenceRows));
}

}  // namespace

bool BuildIdTables(const PciIdsList& list, const ReferenceRows& reference, IdTables& tables,
                   std::string& error) {
    std::vector<const ListVendor*> vendors;
    for (const ListVendor& vendor : list.vendors) {
        if (!IsMarkedInvalid(vendor)) vendors.push_back(&vendor);
    }
    tables.vendors = BuildVendorRows(vendors, reference.vendors);
    tables.devices = BuildDeviceRows(vendors, reference.devices);

    std::set<std::uint16_t> vendorIds;
    for (const VendorRow& row : tables.vendors) vendorIds.insert(row.vendorId);
    for (const DeviceRow& row : tables.devices) {
        if (vendorIds.count(row.vendorId) == 0) {
            char id[5];
            std::snprintf(id, sizeof id, "%04X", row.vendorId);
            error = std::string("device rows of vendor ") + id + " have no vendor row";
            return false;
        }
    }
    return true;
}
