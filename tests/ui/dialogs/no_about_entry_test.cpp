// With string 101 empty the main window's system menu gets neither the separator
// nor the About entry. The resources are this test's own: a form 102 with the
// device list and the buttons, and a string table whose string 101 is empty.
#include "platform/framework/framework.h"
#include "tests/app/support/program_environment.h"
#include "tests/app/support/scripted_user.h"
#include "tests/app/support/sysfs_tree.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(MainWindowWithoutAboutCaption, TheSystemMenuKeepsOnlyItsStandardEntries) {
    SysfsTree tree;
    TemporaryDirectory noDriver;
    ProgramEnvironment environment(tree.root(), noDriver.path()); // the failure path: no form fields needed
    ScriptedUser user;
    user.OnMainWindow([](QWidget* window) {
        EXPECT_EQ(SystemMenuCommands(), (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(AfxGetApp()->InitInstance(), FALSE);
    EXPECT_TRUE(user.finished());
}

} // namespace
