#include "tests/platform/framework/routing_app.h"

BEGIN_MESSAGE_MAP(RoutingApp, TestApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
    ON_COMMAND(kAppCommand, OnAppCommand)
END_MESSAGE_MAP()

RoutingApp theApp;
