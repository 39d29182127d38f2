#include "platform/system/broker_session.h"

#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/system/broker_launch.h"
#include "platform/system/broker_protocol.h"
#include "platform/system/errno_errors.h"
#include "platform/system/out_of_memory.h"
#include "platform/win/errors.h"

namespace broker_session {
namespace {

using broker_protocol::Batch;

// How long an answer of the broker may keep this process waiting, message by message.
constexpr int kAnswerPatienceMs = 5'000;

// One exchange at a time: the answers of one request are not to interleave.
std::mutex mutex;
int link = -1;

void CloseLink() {
    if (link >= 0) close(link);
    link = -1;
}

// Closes every descriptor that a message brought.
void CloseReceived(msghdr& message) {
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) continue;
        const std::size_t count = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int file = -1;
            std::memcpy(&file, CMSG_DATA(part) + i * sizeof(int), sizeof file);
            close(file);
        }
    }
}

// The name of a function in the batch, terminated within its slot.
std::string NameOf(const Batch& batch, std::uint32_t index) {
    const char* name = batch.names[index];
    return std::string(name, strnlen(name, broker_protocol::kNameSize - 1));
}

// The descriptors of one batch, as many as its count.
using Files = std::array<int, broker_protocol::kBatchSize>;

// Said by ReceiveBatch when `stop` was signalled instead.
constexpr DWORD kStopped = ERROR_CANCELLED;

// The next batch on `socket` and its descriptors, or kStopped once `stop` (an
// eventfd, or -1 for none) is readable. When the broker breaks off or sends what is
// not a batch (ERROR_SERVICE_NOT_ACTIVE), or is silent too long
// (ERROR_SERVICE_REQUEST_TIMEOUT), this process is done with it. Several threads
// may wait on one socket: each message goes whole to one of them.
DWORD ReceiveBatch(int socket, int stop, Batch& batch, Files& files) {
    iovec data{&batch, sizeof batch};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * broker_protocol::kBatchSize)];
    msghdr message{};
    ssize_t got = -1;
    int ready = 0;
    for (;;) {
        pollfd polled[] = {{socket, POLLIN, 0}, {stop, POLLIN, 0}};
        while ((ready = poll(polled, 2, kAnswerPatienceMs)) < 0 && errno == EINTR) {
        }
        if (polled[1].revents != 0) return kStopped;
        if (ready <= 0) break;
        message = {};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        while ((got = recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT)) < 0 && errno == EINTR) {
        }
        if (got >= 0 || errno != EAGAIN) break;  // else another thread took the message
    }
    const cmsghdr* rights = got > 0 ? CMSG_FIRSTHDR(&message) : nullptr;
    const std::size_t count = rights != nullptr && rights->cmsg_type == SCM_RIGHTS
                                  ? (rights->cmsg_len - CMSG_LEN(0)) / sizeof(int)
                                  : 0;
    if (got != sizeof batch || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0 || count != batch.count ||
        batch.count > broker_protocol::kBatchSize) {
        if (got > 0) CloseReceived(message);
        return ready == 0 ? ERROR_SERVICE_REQUEST_TIMEOUT : ERROR_SERVICE_NOT_ACTIVE;
    }
    if (count > 0) std::memcpy(files.data(), CMSG_DATA(rights), count * sizeof(int));
    return ERROR_SUCCESS;
}

// The answer to a request for every function, taken on a few threads at once so
// that reading the files (the sink's work) keeps pace with the broker's opening.
// The other threads each take a descriptor table of their own, as the broker's
// openers do, and so never wait on this thread's; the files they receive are
// theirs alone, and the sink closes them there.
class EveryFunctionAnswer {
public:
    static constexpr unsigned kMostThreads = 4;

    EveryFunctionAnswer(BusLensConfigFileSink sink, void* sinkContext)
        : sink_(sink), sinkContext_(sinkContext), stop_(eventfd(0, EFD_CLOEXEC)) {}
    ~EveryFunctionAnswer() {
        if (stop_ >= 0) close(stop_);
    }
    EveryFunctionAnswer(const EveryFunctionAnswer&) = delete;
    EveryFunctionAnswer& operator=(const EveryFunctionAnswer&) = delete;

    // The answer's code; the link is closed when the answer broke it.
    DWORD Take() {
        std::vector<std::thread> helpers;
        const unsigned wanted = stop_ < 0 ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
        try {
            while (helpers.size() + 1 < wanted) helpers.emplace_back([this] {
                unshare(CLONE_FILES);
                TakeBatches();
            });
        } catch (const std::system_error&) {  // fewer threads, the same answer
        }
        TakeBatches();
        for (std::thread& helper : helpers) helper.join();
        if (status_ == ERROR_SERVICE_NOT_ACTIVE || status_ == ERROR_SERVICE_REQUEST_TIMEOUT) CloseLink();
        return status_;
    }

private:
    void TakeBatches() noexcept {
        bool stopped = false;  // (the broker's code may be anything)
        const DWORD status = ErrorOrOutOfMemory([&] {
            Batch batch{};
            Files files{};
            for (;;) {
                const DWORD error = ReceiveBatch(link, stop_, batch, files);
                stopped = error == kStopped;
                if (error != ERROR_SUCCESS) return error;
                if (batch.count == 0) return batch.status;
                std::string names[broker_protocol::kBatchSize];
                BusLensConfigFile handed[broker_protocol::kBatchSize];
                for (std::uint32_t i = 0; i < batch.count; ++i) {
                    names[i] = NameOf(batch, i);
                    handed[i] = {names[i].c_str(), files[i]};
                }
                sink_(sinkContext_, handed, batch.count);
            }
        });
        if (!stopped) End(status);
    }

    // The first end said is the answer's, unless a thread still busy with a batch
    // fails after it: a failure anywhere fails the answer. The other threads stop
    // waiting.
    void End(DWORD status) {
        const std::lock_guard lock(ending_);
        if (!ended_ || status_ == ERROR_SUCCESS) status_ = status;
        if (std::exchange(ended_, true)) return;
        if (stop_ >= 0) eventfd_write(stop_, 1);
    }

    const BusLensConfigFileSink sink_;
    void* const sinkContext_;
    const int stop_;
    std::mutex ending_;
    bool ended_ = false;
    DWORD status_ = ERROR_SUCCESS;
};

DWORD Request(const void* request, std::size_t size) {
    if (link < 0) return ERROR_SERVICE_NOT_ACTIVE;
    if (send(link, request, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) return ERROR_SUCCESS;
    CloseLink();
    return ERROR_SERVICE_NOT_ACTIVE;
}

} // namespace

DWORD Start(const std::vector<std::string>& arguments, bool writesEntry) {
    const std::lock_guard lock(mutex);
    if (link >= 0 && !writesEntry) return ERROR_SUCCESS;
    return ErrorOrOutOfMemory([&]() -> DWORD {
        std::vector<std::string> all = BrokerArguments();
        all.insert(all.end(), arguments.begin(), arguments.end());
        const BrokerLink started = LaunchBroker(all);
        if (started.status != ERROR_SUCCESS) return started.status;
        CloseLink();
        link = started.socket;
        return ERROR_SUCCESS;
    });
}

void End() {
    const std::lock_guard lock(mutex);
    CloseLink();
}

BusLensStatus OpenConfigFiles(void* /*hostContext*/, BusLensConfigFileSink sink, void* sinkContext) {
    const std::lock_guard lock(mutex);
    const char request = broker_protocol::kEveryFunction;
    if (const DWORD error = Request(&request, 1); error != ERROR_SUCCESS) return error;
    EveryFunctionAnswer answer(sink, sinkContext);
    return answer.Take();
}

BusLensStatus OpenConfigFile(void* /*hostContext*/, const char* function, int* descriptor) {
    const std::lock_guard lock(mutex);
    const std::size_t length = strnlen(function, broker_protocol::kNameSize);
    if (length == 0 || length >= broker_protocol::kNameSize) return ERROR_INVALID_NAME;
    char request[broker_protocol::kMaxRequestSize];
    request[0] = broker_protocol::kOneFunction;
    std::memcpy(request + 1, function, length);
    if (const DWORD error = Request(request, 1 + length); error != ERROR_SUCCESS) return error;
    Batch batch{};
    Files files{};
    if (const DWORD error = ReceiveBatch(link, -1, batch, files); error != ERROR_SUCCESS) {
        CloseLink();
        return error;
    }
    if (batch.count == 0) return batch.status != ERROR_SUCCESS ? batch.status : ERROR_GEN_FAILURE;
    *descriptor = files[0];
    for (std::uint32_t extra = 1; extra < batch.count; ++extra) close(files[extra]);
    return ERROR_SUCCESS;
}

} // namespace broker_session
