/*
 * Turns the two class-code bytes into display texts. The base class picks a row of a constant
 * table and the subclass a slot in it; subclasses past the row's end fall back to a processor
 * switch or to "Other".
 */
#include "names/class_names.h"

// The header's extern declaration gives this const table external linkage. Position is the code,
// so entries cannot be reordered. Each count must match its row: one too large would hand out a
// null text, one too small would hide the last names behind "Other".
const ClassNames ClassNameTable = {
    .baseClassNames = {"Old", "Mass Storage", "Network", "Display", "Multimedia", "Memory", "Bridge",
                       "Communications", "Generic System", "Input Device", "Docking Station", "Processors",
                       "Serial Bus", "Wireless Controller", "Intelligent I/O", "Satellite Communications",
                       "En/Decrypt"},
    .subclassCounts = {2, 6, 5, 4, 3, 3, 10, 4, 5, 6, 2, 6, 6, 4, 2, 4, 3},
    .subclassNames =
        {
            {"non-Vga", "Vga"},
            {"SCSI", "IDE", "Floppy", "IPI", "RAID", "Other"},
            {"Ethernet", "Token Ring", "FDDI", "ATM", "Other"},
            {"VGA", "XGA", "3D", "Other"},
            {"Video", "Audio", "Other"},
            {"RAM", "Flash", "Other"},
            {"Host", "ISA", "EISA", "MCA", "PCI-PCI", "PCMCIA", "NuBus", "CardBus", "RACEway", "Other"},
            {"Serial", "Parallel", "Multiport Serial", "Other"},
            {"PIC", "DMA", "Timer", "RTC", "Other"},
            {"Keyboard", "Digitizer", "Mouse", "Scanner", "Gameport", "Other"},
            {"Generic", "Other"},
            {"386", "486", "Pentium", "Alpha", "PowerPC", "Co-processor"},
            {"FireWire", "ACCESS.bus", "SSA", "USB", "FibreChannel", "SMBus"},
            {"iRDA", "Consumer IR", "RF Controller", "Other"},
            {"I2O", "FIFO"},
            {"TV", "Audio", "Voice", "Data"},
            {"Network", "Entertainment", "Other"},
        },
};

namespace {

constexpr std::uint8_t kProcessorClass = 0x0B;

// Processor subclasses that stand beyond the processor row.
const char* ProcessorSubclassName(std::uint8_t subClass) {
    // Reached only for subclasses from 0x06 up, as the row answers 0x00 to 0x05 first.
    switch (subClass) {
        case 0x10: return "Alpha";
        case 0x20: return "PowerPC";
        case 0x40: return "Coprocessor";
        default: return "Other";
    }
}

}  // namespace

void LookupClassNames(std::uint8_t baseClass, std::uint8_t subClass, const char*& baseClassText,
                      const char*& subclassText) {
    // Must precede the table reads, which have no bounds check of their own.
    if (baseClass >= kBaseClassCount) {
        baseClassText = "Unknown";
        subclassText = "Unknown";
        return;
    }
    baseClassText = ClassNameTable.baseClassNames[baseClass];
    // For example, base 0x06 with subclass 0x04 gives "PCI-PCI", as 4 is below 10. Base 0x02 with
    // subclass 0x80 is past its 5 slots and gives "Other".
    if (subClass < ClassNameTable.subclassCounts[baseClass]) {
        subclassText = ClassNameTable.subclassNames[baseClass][subClass];
    } else if (baseClass == kProcessorClass) {
        subclassText = ProcessorSubclassName(subClass);
    } else {
        subclassText = "Other";
    }
}
