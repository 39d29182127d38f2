// Large sysfs trees for the benchmarks: <root>/devices/DDDD:BB:DD.F/config.
#pragma once

#include <cstddef>
#include <string>

// Writes `functions` functions with 256 bytes of configuration space each under
// `root`, numbered through functions, devices, buses and domains in turn. False
// when the tree cannot be written.
bool WriteSysfsTree(const std::string& root, std::size_t functions);
