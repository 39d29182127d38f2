#include "platform/linux/local_driver.h"

#include <cstdlib>
#include <optional>

#include "platform/system/driver_host.h"

namespace {

// A key no service can have: service names hold no backslash.
constexpr char kLocalDriverKey[] = "\\local";

// Puts settings in the environment for the life of the object, then restores it.
class EnvironmentSettings {
public:
    explicit EnvironmentSettings(const DriverSettings& settings) {
        for (const auto& [name, value] : settings) {
            const char* previous = std::getenv(name.c_str());
            saved_.emplace_back(name, previous != nullptr ? std::optional<std::string>(previous) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~EnvironmentSettings() {
        for (const auto& [name, previous] : saved_) {
            if (previous) {
                setenv(name.c_str(), previous->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    EnvironmentSettings(const EnvironmentSettings&) = delete;
    EnvironmentSettings& operator=(const EnvironmentSettings&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

DWORD StartLocalDriver(const std::string& path, const DriverSettings& settings) {
    const EnvironmentSettings environment(settings);
    return driver_host::StartDriver(kLocalDriverKey, path);
}

DWORD StopLocalDriver() { return driver_host::StopDriver(kLocalDriverKey); }
