// The request code the driver answers and the Windows error codes it gives.
#pragma once

#include <cstdint>

// Device type 0x1F72, function 1, buffered transfer, any access.
inline constexpr std::uint32_t kIoctlGetPciDevices = 0x1F720004;

inline constexpr std::uint32_t kStatusSuccess = 0;
inline constexpr std::uint32_t kStatusInvalidFunction = 1;
inline constexpr std::uint32_t kStatusPathNotFound = 3;
inline constexpr std::uint32_t kStatusAccessDenied = 5;
inline constexpr std::uint32_t kStatusNotEnoughMemory = 8;
inline constexpr std::uint32_t kStatusGenFailure = 31;
inline constexpr std::uint32_t kStatusInsufficientBuffer = 122;
