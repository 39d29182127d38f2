// Hexadecimal numbers read off the front of a text, as sysfs names and lspci dumps
// write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class HexLetters {
    kLowerCase,  // the kernel's names
    kAnyCase,    // dumps, which lspci reads in either case
};

// How many hexadecimal digits `text` starts with.
std::size_t HexRun(std::string_view text, HexLetters letters);
// The value of exactly `digits` hexadecimal digits (at most 8) at the front of
// `text`, taken off it; nothing, and `text` as it was, when they are not there.
std::optional<std::uint32_t> TakeHex(std::string_view& text, std::size_t digits, HexLetters letters);
// Takes `expected` off the front of `text`; false when it does not start with it.
bool TakeChar(std::string_view& text, char expected);
