#include "host/service_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <list>
#include <vector>

#include "host/listening_socket.h"
#include "host/zeroed_buffer.h"
#include "platform/system/descriptor_path.h"
#include "platform/system/driver_host.h"
#include "platform/system/host_protocol.h"
#include "platform/system/out_of_memory.h"
#include "platform/system/run_directory.h"
#include "platform/system/unix_socket.h"
#include "platform/win/errors.h"

namespace {

using host_protocol::DeviceRequest;
using host_protocol::Reply;
using Clock = std::chrono::steady_clock;

// How long a started host waits for its lifeline, and for a peer's next bytes.
constexpr auto kAttachTime = std::chrono::seconds(5);
constexpr timeval kPeerTimeout{10, 0};
// Room for a reply of records in few large pieces rather than many small ones.
constexpr int kSendBuffer = 4 << 20;
// Held while device sockets are put in place, so that two hosts never take each
// other's for stale. A service key never begins with a dot.
constexpr const char* kDevicesLockName = "/.devices.lock";

struct Listener {
    int socket;
    std::string path;
    std::string device;  // empty for the control socket
};

struct Connection {
    int socket;
    bool control;             // to the control socket, else to a device's
    HANDLE handle = nullptr;  // of a device connection
    bool lifeline = false;
};

enum class Outcome { kServing, kDrop, kEnd };

class ServiceHost {
public:
    explicit ServiceHost(const ServiceHostSettings& settings) : settings_(settings) {}
    ~ServiceHost() {
        Close();
        for (const Connection& connection : connections_) close(connection.socket);
    }

    DWORD Start();
    // Serves until the end; the ending signals are let through only while it waits.
    void Serve(const sigset_t& waiting);
    void Close();

private:
    DWORD Listen(const std::string& path, const std::string& device);
    DWORD ListenAtDevices();
    void Accept(const Listener& listener);
    Outcome ReceiveControl(Connection& connection);
    bool ReceiveDeviceRequest(Connection& connection);
    void Drop(std::list<Connection>::iterator connection);

    const ServiceHostSettings& settings_;
    bool driverRunning_ = false;
    bool attached_ = false;
    std::list<Listener> listeners_;
    std::list<Connection> connections_;
};

bool SendReply(int socket, DWORD status, DWORD bytesReturned = 0) {
    const Reply reply{status, bytesReturned};
    return SendAll(socket, &reply, sizeof reply);
}

DWORD ServiceHost::Listen(const std::string& path, const std::string& device) {
    DWORD error = ERROR_SUCCESS;
    const int socket = ListenAt(path, error);
    if (socket < 0) return error;
    listeners_.push_back({socket, path, device});
    return ERROR_SUCCESS;
}

DWORD ServiceHost::ListenAtDevices() {
    const std::string lockPath = settings_.runDirectory + kDevicesLockName;
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        if (lock >= 0) close(lock);
        return ERROR_ACCESS_DENIED;
    }
    DWORD error = ERROR_SUCCESS;
    for (const std::string& device : driver_host::DeviceNames(settings_.serviceKey)) {
        error = Listen(DeviceSocketPath(settings_.runDirectory, device), device);
        if (error != ERROR_SUCCESS) break;
    }
    close(lock);
    return error;
}

DWORD ServiceHost::Start() {
    return ErrorOrOutOfMemory([&]() -> DWORD {
        const std::string controlPath = ServiceSocketPath(settings_.runDirectory, settings_.serviceKey);
        // The service's lock is this host's: a socket under the service's name is a
        // killed host's.
        unlink(controlPath.c_str());
        DWORD error = driver_host::StartDriver(settings_.serviceKey, DescriptorPath(settings_.driverFile).c_str());
        if (error != ERROR_SUCCESS) return error;
        driverRunning_ = true;
        error = ListenAtDevices();
        return error != ERROR_SUCCESS ? error : Listen(controlPath, {});
    });
}

void ServiceHost::Accept(const Listener& listener) {
    const int socket = accept4(listener.socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;
    const uid_t peer = PeerUser(socket);
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPeerTimeout, sizeof kPeerTimeout);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPeerTimeout, sizeof kPeerTimeout);
    setsockopt(socket, SOL_SOCKET, SO_SNDBUFFORCE, &kSendBuffer, sizeof kSendBuffer);
    if (peer != 0 && peer != settings_.caller) {
        SendReply(socket, ERROR_ACCESS_DENIED);
        close(socket);
        return;
    }
    Connection connection{socket, listener.device.empty()};
    if (connection.control) {
        connection.lifeline = !attached_;
        attached_ = true;
    } else {
        const DWORD opened = driver_host::OpenDevice(listener.device, connection.handle);
        if (!SendReply(socket, opened) || opened != ERROR_SUCCESS) {
            if (opened == ERROR_SUCCESS) driver_host::CloseDevice(connection.handle);
            close(socket);
            return;
        }
    }
    connections_.push_back(connection);
}

// One request on a device connection: false when the connection is to be dropped.
bool ServiceHost::ReceiveDeviceRequest(Connection& connection) {
    DeviceRequest request{};
    if (!ReceiveAll(connection.socket, &request, sizeof request)) return false;
    if (request.operation == host_protocol::kClose) {
        driver_host::CloseDevice(connection.handle);
        connection.handle = nullptr;
        SendReply(connection.socket, ERROR_SUCCESS);
        return false;
    }
    if (request.operation != host_protocol::kControl || request.inputSize > host_protocol::kMaxInputSize) {
        return false;
    }
    std::vector<unsigned char> input(request.inputSize);
    if (!ReceiveAll(connection.socket, input.data(), input.size())) return false;
    const ZeroedBuffer output(request.outputSize);
    if (output.data() == nullptr) return SendReply(connection.socket, ERROR_NOT_ENOUGH_MEMORY);
    DWORD bytesReturned = 0;
    const DWORD status = driver_host::ControlDevice(connection.handle, request.controlCode, input.data(),
                                                    request.inputSize, output.data(), request.outputSize,
                                                    bytesReturned);
    if (status != ERROR_SUCCESS) return SendReply(connection.socket, status);
    bytesReturned = std::min(bytesReturned, request.outputSize);
    // Straight from the buffer the driver filled.
    return SendReply(connection.socket, ERROR_SUCCESS, bytesReturned) &&
           SendAll(connection.socket, output.data(), bytesReturned);
}

Outcome ServiceHost::ReceiveControl(Connection& connection) {
    std::uint8_t command = 0;
    if (!ReceiveAll(connection.socket, &command, 1)) return connection.lifeline ? Outcome::kEnd : Outcome::kDrop;
    if (command != host_protocol::kStopCommand) return Outcome::kServing;
    Close();
    SendReply(connection.socket, ERROR_SUCCESS);
    return Outcome::kEnd;
}

void ServiceHost::Drop(std::list<Connection>::iterator connection) {
    if (connection->handle != nullptr) driver_host::CloseDevice(connection->handle);
    close(connection->socket);
    connections_.erase(connection);
}

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t terminated = 0;

void Terminate(int) { terminated = 1; }

// A host that is told to end (SIGTERM, SIGINT, SIGHUP) ends as a stopped one does.
// The signals are held but while the host waits, so that none goes unnoticed;
// returns the mask to wait with.
sigset_t HoldEndingSignals() {
    struct sigaction ending {};
    ending.sa_handler = &Terminate;
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals) {
        sigaction(signal, &ending, nullptr);
        sigaddset(&held, signal);
    }
    sigset_t waiting;
    sigprocmask(SIG_BLOCK, &held, &waiting);
    for (const int signal : kEndingSignals) sigdelset(&waiting, signal);  // also when the starter held them
    return waiting;
}

void ServiceHost::Serve(const sigset_t& waiting) {
    const Clock::time_point attachBy = Clock::now() + kAttachTime;
    while (terminated == 0) {
        std::vector<pollfd> polled;
        for (const Listener& listener : listeners_) polled.push_back({listener.socket, POLLIN, 0});
        for (const Connection& connection : connections_) polled.push_back({connection.socket, POLLIN, 0});
        const long left = std::max<long>((attachBy - Clock::now()) / std::chrono::nanoseconds(1), 0);
        const timespec timeout{left / 1'000'000'000, left % 1'000'000'000};
        const int ready = ppoll(polled.data(), polled.size(), attached_ ? nullptr : &timeout, &waiting);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;  // nobody attached in time
        std::size_t index = 0;
        for (const Listener& listener : listeners_) {
            if (polled[index++].revents != 0) Accept(listener);
        }
        for (auto connection = connections_.begin(); index < polled.size(); ++index) {
            const auto current = connection++;
            if (polled[index].revents == 0) continue;
            const Outcome outcome = current->control ? ReceiveControl(*current)
                                    : ReceiveDeviceRequest(*current) ? Outcome::kServing
                                                                     : Outcome::kDrop;
            if (outcome == Outcome::kEnd) return;
            if (outcome == Outcome::kDrop) Drop(current);
        }
    }
}

// Removes the sockets first, so that the service's names are free when a stop is
// answered, then stops the driver and releases the service's lock.
void ServiceHost::Close() {
    for (const Listener& listener : listeners_) {
        unlink(listener.path.c_str());
        close(listener.socket);
    }
    listeners_.clear();
    if (driverRunning_) driver_host::StopDriver(settings_.serviceKey);
    driverRunning_ = false;
    for (Connection& connection : connections_) connection.handle = nullptr;  // closed with their devices
    if (settings_.lockFile >= 0) flock(settings_.lockFile, LOCK_UN);
}

} // namespace

void RunServiceHost(const ServiceHostSettings& settings, void (*reportStart)(DWORD code, void* context),
                    void* context) {
    // From before the start is reported: a signal sent once it has been is not lost.
    const sigset_t waiting = HoldEndingSignals();
    ServiceHost host(settings);
    const DWORD started = host.Start();
    if (started != ERROR_SUCCESS) host.Close();
    reportStart(started, context);
    if (started == ERROR_SUCCESS) host.Serve(waiting);
}
