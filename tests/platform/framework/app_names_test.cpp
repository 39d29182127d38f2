// The application's title, help file and strings, as the framework derives them.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/framework/framework.h"
#include "platform/framework/module_path.h"

namespace {

TEST(ApplicationNames, ComeFromTheProgramFilesPath) {
    struct Case {
        const char* path;
        const char* title;
        const char* helpFile;
    };
    const Case cases[] = {
        { "/usr/lib/buslens/buslens", "buslens", "/usr/lib/buslens/buslens.html" },
        { "C/PROGRAMS/BUSLENS.EXE", "BUSLENS", "C/PROGRAMS/BUSLENS.html" },
        { "/opt/v1.2/buslens", "buslens", "/opt/v1.2/buslens.html" }, // a dot in a folder is no extension
        { "/tmp/viewer.tar.gz", "viewer.tar", "/tmp/viewer.tar.html" },
        { "/home/user/.viewer", ".viewer", "/home/user/.viewer.html" },
        { "buslens", "buslens", "buslens.html" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(framework::FileTitle(c.path), c.title);
        EXPECT_EQ(framework::HelpFilePath(c.path), c.helpFile);
    }
}

TEST(ApplicationNames, WithoutTitleStringTheTitleIsTheProgramsName) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_STREQ(AfxGetApp()->m_pszAppName, program.stem().c_str());
    EXPECT_EQ(AfxGetApp()->m_pszHelpFilePath, program.string() + ".html");
}

TEST(LoadString, GivesTheWholeStringOrNothing) {
    EXPECT_EQ(AfxLoadString(1), "short");
    const std::string longer = AfxLoadString(2);
    EXPECT_GT(longer.size(), 256u);
    EXPECT_TRUE(longer.starts_with("A string longer"));
    EXPECT_TRUE(longer.ends_with(" end"));
    EXPECT_EQ(AfxLoadString(3), "");
    EXPECT_EQ(AfxLoadString(AFX_IDS_APP_TITLE), "");
}

} // namespace
