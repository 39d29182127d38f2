// The control codes of the test driver in unwritten_output_driver.cpp.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kFillCode = 1;
inline constexpr std::uint32_t kWriteNothingCode = 2;
inline constexpr unsigned char kFillByte = 0xAA;
