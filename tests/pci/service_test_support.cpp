#include "tests/pci/service_test_support.h"

#include "platform/framework/framework.h"
#include "platform/win/errors.h"
#include "tests/app/support/program_environment.h"

#include <fstream>
#include <sstream>

std::string SystemText(DWORD error) {
    char text[1024] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, sizeof text, nullptr);
    return text;
}

std::string ServiceEntryText(const std::filesystem::path& stateDirectory) {
    std::ifstream entry(stateDirectory / "buslens.service");
    std::ostringstream text;
    text << entry.rdbuf();
    return text.str();
}

std::filesystem::path FaultDriverDirectory() {
    return test_support::ProgramEnvironment::BinDirectory().parent_path() / "tests" / "pci" / "fault_driver" / "bin";
}

// The application object, whose title captions the message boxes.
CWinApp serviceTestApp;
