// Vendor and device texts for a pair of PCI IDs, from the built-in tables.
#pragma once

#include <cstddef>
#include <cstdint>

// Size of each caller buffer, NUL included.
inline constexpr std::size_t kNameTextSize = 256;

// Writes both texts on every call, each into a caller buffer of kNameTextSize
// characters. The vendor text is the first matching vendor row's long name; the
// device text is the first matching device row's chip name, one space and its
// description, or "?" when the vendor has no such device. A vendor without a row
// gives "Unknown Vendor", an empty device text and false; otherwise true.
bool LookupDeviceNames(std::uint16_t vendorId, std::uint16_t deviceId, char* vendorText,
                       char* deviceText);
