// The application object of a framework test program: its start-up runs the tests,
// so they run inside AfxWinMain as a program's own code does. Each test program
// derives its application from this one, with the message map it needs.
#pragma once

#include "platform/framework/framework.h"

class TestApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    int m_testResult = 1;
};
