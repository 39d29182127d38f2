// Linked into a GoogleTest executable, runs its tests inside a QApplication that is
// prepared as the program's (ConfigureApplication). The application exists only
// while tests run, not while GoogleTest lists them.
#include "platform/qt/platform_notices.h"
#include "platform/qt/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class QtEnvironment final : public testing::Environment {
public:
    void SetUp() override {
        platform::qt::SilencePlatformNotices();
        application_ = std::make_unique<QApplication>(argc_, argv_);
        platform::qt::ConfigureApplication();
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "buslens";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
