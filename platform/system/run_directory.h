// The driver host's run directory: where a running service's host keeps its lock
// and its sockets.
//   <key>.lock      held (flock) by the host that serves service <key>
//   <key>.service   the service's control socket: its lifeline and its stop
//   <name>.device   one socket per device, named in lower case; a connection is a handle
#pragma once

#include <string>
#include <string_view>

// $BUSLENS_RUN_DIR, else /run/buslens.
std::string RunDirectory();
inline constexpr std::string_view kDefaultRunDirectory = "/run/buslens";

std::string ServiceLockPath(const std::string& runDirectory, std::string_view serviceKey);
std::string ServiceSocketPath(const std::string& runDirectory, std::string_view serviceKey);
std::string DeviceSocketPath(const std::string& runDirectory, std::string_view deviceName);
