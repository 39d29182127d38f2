// Starting a kernel driver is the administrator's privilege: the service manager
// refuses anyone else with ERROR_ACCESS_DENIED. Tests that start the real driver
// skip when they run as another user.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

// Skips the current test unless it runs as root; in a test body or a fixture's SetUp.
#define SKIP_UNLESS_ROOT()                                                                                       \
    if (geteuid() == 0) {                                                                                        \
    } else                                                                                                       \
        GTEST_SKIP() << "needs root: starting the driver's service needs root"
