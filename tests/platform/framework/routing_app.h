// The application object of the main framework test program: it handles the help
// command, as the viewer's does, and one command of its own.
#pragma once

#include "tests/platform/framework/test_app.h"

inline constexpr UINT kAppCommand = 300;

class RoutingApp : public TestApp {
public:
    int commands = 0; // times kAppCommand reached the application

protected:
    void OnAppCommand() { ++commands; }

    DECLARE_MESSAGE_MAP()
};
