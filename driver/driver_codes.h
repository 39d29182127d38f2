// The Windows error codes the driver gives.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kStatusSuccess = 0;
inline constexpr std::uint32_t kStatusInvalidFunction = 1;
inline constexpr std::uint32_t kStatusPathNotFound = 3;
inline constexpr std::uint32_t kStatusAccessDenied = 5;
inline constexpr std::uint32_t kStatusNotEnoughMemory = 8;
inline constexpr std::uint32_t kStatusGenFailure = 31;
inline constexpr std::uint32_t kStatusInsufficientBuffer = 122;
