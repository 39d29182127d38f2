// The manual and the manual page as they are built and installed: the page that
// the main window's help opens, with the section it asks for, the window's picture
// and a README link that leads somewhere; the manual page clean for groff.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/framework/module_path.h"
#include "tests/support/file_contents.h"
#include "ui/resource.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = std::getenv("BUSLENS_BUILD_DIR");
const fs::path kSource = std::getenv("BUSLENS_SOURCE_DIR");

// What a command writes to standard output and standard error together, and its status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    return {output, pipe ? ::pclose(pipe) : -1};
}

// Checks the manual at `manual` as the help viewer opens it, README link included.
void ExpectCompleteManual(const fs::path& manual) {
    const std::string page = FileContents(manual);
    char anchor[32];
    std::snprintf(anchor, sizeof anchor, "id=\"context-%x\"", 0x20000 + IDD_BUSLENS_DIALOG);
    EXPECT_NE(page.find(anchor), std::string::npos) << "the main window's section";

    const QString html = QString::fromStdString(page);
    const auto picture = QRegularExpression(R"re(<img src="data:image/png;base64,([^"]+)")re").match(html);
    ASSERT_TRUE(picture.hasMatch());
    const QImage image = QImage::fromData(QByteArray::fromBase64(picture.captured(1).toLatin1()), "PNG");
    EXPECT_GT(image.width(), 600) << "the whole window";

    const auto readme = QRegularExpression(R"re(<a href="([^"]*README.md)")re").match(html);
    ASSERT_TRUE(readme.hasMatch());
    EXPECT_TRUE(fs::is_regular_file(manual.parent_path() / readme.captured(1).toStdString()));
}

TEST(Manual, BesideTheBuiltProgramAsItsHelpFile) {
    const fs::path manual = framework::HelpFilePath((kBuild / "bin" / "buslens").string());
    ASSERT_TRUE(fs::is_regular_file(manual)) << manual;
    ExpectCompleteManual(manual);
}

TEST(Manual, InstalledBesideTheProgramWithTheManualPageAndTheReadme) {
    const fs::path prefix = fs::temp_directory_path() / ("buslens-install-" + std::to_string(::getpid()));
    const auto [output, status] = RunCommand(std::string(BUSLENS_CMAKE) + " --install '" + kBuild.string() + "' --prefix '" +
                                      prefix.string() + "'");
    ASSERT_EQ(status, 0) << output;
    const fs::path manual = framework::HelpFilePath((prefix / "lib/buslens/buslens").string());
    ASSERT_TRUE(fs::is_regular_file(manual)) << manual;
    ExpectCompleteManual(manual);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1/buslens.1"));
    fs::remove_all(prefix);
}

TEST(ManualPage, FormatsWithoutAWarning) {
    const auto [output, status] = RunCommand("groff -man -ww -z '" + (kSource / "doc/buslens.1").string() + "'");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "");
}

} // namespace
