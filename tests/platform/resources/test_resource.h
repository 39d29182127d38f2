// Copies of what the test script compiled, for tests that damage them.
#pragma once

#include "platform/resources/resources.h"

#include <vector>

namespace platform::resources {

inline std::vector<std::uint8_t> CopyOf(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint8_t> TestResource(std::uint16_t type, std::uint16_t id) {
    return CopyOf(ProgramResources().Find(type, id));
}

} // namespace platform::resources
