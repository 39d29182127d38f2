// Names of PCI base classes and subclasses (class-code bytes 0x0B and 0x0A).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kBaseClassCount = 17;  // base classes 0x00 to 0x10
inline constexpr std::size_t kSubclassSlots = 17;

struct ClassNames {
    const char* baseClassNames[kBaseClassCount];
    unsigned subclassCounts[kBaseClassCount];
    // Row b names subclasses 0x00 to subclassCounts[b] - 1 of base class b; the
    // slots after those are null and never read.
    const char* subclassNames[kBaseClassCount][kSubclassSlots];
};

extern const ClassNames ClassNameTable;

// Both texts have static lifetime. A base class above 0x10 gives "Unknown" twice;
// a subclass that its base class's row does not hold gives "Other", except the
// processor subclasses 0x10, 0x20 and 0x40 of base class 0x0B.
void LookupClassNames(std::uint8_t baseClass, std::uint8_t subClass, const char*& baseClassText,
                      const char*& subclassText);
