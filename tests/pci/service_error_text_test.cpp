#include "pci/service_error_text.h"

#include "platform/win/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceErrorText, CarriesTheSystemTextWithItsLineEndOrElseTheCodeInDecimal) {
    char systemText[1024] = {};
    ASSERT_NE(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, systemText,
                             sizeof systemText, nullptr),
              0u);
    EXPECT_EQ(pci::ServiceErrorText(pci::kStartFailed, ERROR_FILE_NOT_FOUND),
              std::string("Could NOT start driver service, error: \n") + systemText);
    EXPECT_TRUE(std::string(systemText).ends_with("\r\n"));

    // A code the system has no text for.
    EXPECT_EQ(pci::ServiceErrorText(pci::kInstallFailed, 54321), "Could NOT install driver service, error: 54321");
    EXPECT_EQ(pci::ServiceErrorText(pci::kStartFailed, 54321), "Could NOT start driver service, error: 54321");
}

} // namespace
