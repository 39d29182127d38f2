// sysfs_tree_gen ROOT FUNCTIONS: writes a sysfs tree for the whole-process comparison.
#include <cstdio>
#include <cstdlib>

#include "bench/pci/sysfs_fixture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROOT FUNCTIONS\n", argv[0]);
        return 2;
    }
    return WriteSysfsTree(argv[1], std::strtoul(argv[2], nullptr, 10)) ? 0 : 1;
}
