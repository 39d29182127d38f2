/* What the configuration-space driver and its callers agree on: the one request the
 * driver answers and the record it answers with. */
#ifndef BUSLENS_PCI_DEVICES_REQUEST_H
#define BUSLENS_PCI_DEVICES_REQUEST_H

#include <stddef.h>
#include <stdint.h>

/* One PCI function: 264 bytes, no padding, little-endian. */
typedef struct PciDeviceRecord {
    uint32_t busNumber;  /* bus number; the driver puts the PCI domain above bit 8 */
    uint32_t slotNumber; /* device number in bits 0-4, function number in bits 5-7 */
    uint8_t configSpace[256];
} PciDeviceRecord;

/* Without input, an output of 4 bytes receives the count of functions, a larger one
 * that many records. */
#define IOCTL_GET_PCI_DEVICES 0x1F720004u

#ifdef __cplusplus
static_assert(sizeof(PciDeviceRecord) == 264, "a record is exactly 264 bytes");
static_assert(offsetof(PciDeviceRecord, busNumber) == 0);
static_assert(offsetof(PciDeviceRecord, slotNumber) == 4);
static_assert(offsetof(PciDeviceRecord, configSpace) == 8);
inline constexpr size_t kPciRecordSize = sizeof(PciDeviceRecord);
#endif

#endif
