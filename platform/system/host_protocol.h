// What the driver host and the viewer say over the host's sockets (run_directory.h).
// Both ends are on one machine: fields are in its byte order.
//
// Device socket: a connection is one open handle. On connecting, the host opens the
// device and sends a Reply with the driver's status (0: the handle is open; else the
// host closes the connection). Then, any number of times, the viewer sends a
// DeviceRequest followed by inputSize bytes, and the host answers with a Reply; on
// success bytesReturned bytes of output follow it. kClose closes the handle: the
// host answers once the driver has closed it.
//
// Control socket: the viewer that started the service keeps a connection open as
// the host's lifeline. The byte kStopCommand stops the service: the host removes
// its sockets, stops the driver, and answers with a Reply before it ends.
#pragma once

#include <cstdint>

namespace host_protocol {

enum Operation : std::uint32_t { kControl = 1, kClose = 2 };

struct DeviceRequest {
    std::uint32_t operation;
    std::uint32_t controlCode;
    std::uint32_t inputSize;
    std::uint32_t outputSize;
};

struct Reply {
    std::uint32_t status;  // a Windows error code
    std::uint32_t bytesReturned;
};

inline constexpr std::uint8_t kStopCommand = 'S';
// The longest input a request may carry.
inline constexpr std::uint32_t kMaxInputSize = 64 * 1024;

} // namespace host_protocol
