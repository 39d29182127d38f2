#include "platform/system/run_directory.h"

#include <cstdlib>

#include "platform/system/lower_case.h"

std::string RunDirectory() {
    const char* directory = std::getenv("BUSLENS_RUN_DIR");
    return directory != nullptr && *directory != '\0' ? directory : std::string(kDefaultRunDirectory);
}

std::string ServiceLockPath(const std::string& runDirectory, std::string_view serviceKey) {
    return runDirectory + "/" + std::string(serviceKey) + ".lock";
}

std::string ServiceSocketPath(const std::string& runDirectory, std::string_view serviceKey) {
    return runDirectory + "/" + std::string(serviceKey) + ".service";
}

std::string DeviceSocketPath(const std::string& runDirectory, std::string_view deviceName) {
    return runDirectory + "/" + LowerCase(deviceName) + ".device";
}
