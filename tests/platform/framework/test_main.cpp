#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/platform/framework/test_app.h"

BOOL TestApp::InitInstance() {
    m_testResult = RUN_ALL_TESTS();
    return FALSE;
}

int TestApp::ExitInstance() { return m_testResult; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // also when CTest only lists the tests
    testing::InitGoogleTest(&argc, argv);
    return AfxWinMain(argc, argv);
}
