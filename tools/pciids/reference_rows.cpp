#include "tools/pciids/reference_rows.h"

const ReferenceRows& BusLensReferenceRows() {
    static const ReferenceRows rows{
        .vendors =
            {
                {0x003D, "Lockheed Martin", "Lockheed Martin Corp"},
                {0x0E11, "Compaq", "Compaq"},
                {0x1000, "SYM", "Symbios Logic Inc."},
                {0x1002, "ATI", "ATI Technologies"},
                // Two rows for one vendor: the earlier one names it.
                {0x1016, "ICL", "ICL Personal Systems"},
                {0x1016, "Fujitsu ICL", "Fujitsu ICL Computers"},
                // Out of ascending order: 0x12F9 stands directly before 0x12F8.
                {0x12F9, "FFT", "FourFold Technologies"},
                {0x12F8, "Electronic-Design", "Electronic-Design GmbH"},
                {0x8086, "Intel", "Intel Corporation"},
                {0xE159, "Tiger Jet", "Tiger Jet Network Inc"},
                {0xEDD8, "ARC", "ARC Logic"},
            },
        .devices =
            {
                {{0x0E11, 0x0001, "EISA Bridge", ""}},
                {{0x0E11, 0x0002, "ISA Bridge", ""}},
                {{0x0E11, 0x1000, "", "Triflex/PCI CPU Bridge"}},
                {{0x0E11, 0x2000, "", "Triflex/PCI CPU Bridge"}},
                {{0x1000, 0x0001, "53C810", "Fast/Narrow SCSI I/O Controller"}},
                // Two rows for one pair, one directly after the other.
                {{0x1042, 0x1000, "FDC 37C665", "EIDE/RZ1000"}},
                {{0x1042, 0x1000, "RZ1000", "IDE Controller"}},
                // Two rows for one pair: the first and the fourth of the vendor's group.
                {{0x11FE, 0x0001, "RP80CTA", ""}},
                {{0x11FE, 0x0001, "RP32INTF", ""}, 0x0003},
                // Out of ascending order within the group.
                {{0x1031, 0x5607, "", "video in and out with motion jpeg compr"}},
                {{0x1031, 0x5601, "36050", ""}},
            },
    };
    return rows;
}
