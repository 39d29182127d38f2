#include "broker/config_server.h"

#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/broker_protocol.h"
#include "platform/win/errors.h"

namespace {

using broker_protocol::Batch;
using broker_protocol::kBatchSize;

// The descriptors of one batch, closed once it has gone.
struct OpenBatch {
    Batch batch{};
    std::vector<int> files;

    ~OpenBatch() {
        for (const int file : files) close(file);
    }
    void Add(const std::string& name, int file) {
        std::memcpy(batch.names[batch.count++], name.c_str(), name.size() + 1);
        files.push_back(file);
    }
};

// Sends the batch with its descriptors; false when the viewer does not take it.
bool Send(int peer, const OpenBatch& open) {
    iovec data{const_cast<Batch*>(&open.batch), sizeof open.batch};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kBatchSize)] = {};
    if (!open.files.empty()) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * open.files.size());
        cmsghdr* rights = CMSG_FIRSTHDR(&message);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof(int) * open.files.size());
        std::memcpy(CMSG_DATA(rights), open.files.data(), sizeof(int) * open.files.size());
    }
    for (;;) {
        const ssize_t sent = sendmsg(peer, &message, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        return sent == static_cast<ssize_t>(sizeof open.batch);
    }
}

bool SendStatus(int peer, DWORD status) {
    OpenBatch end;
    end.batch.status = status;
    return Send(peer, end);
}

// The tree's `devices` directory, closed when it goes.
class Devices {
public:
    explicit Devices(const ConfigTree& tree) : file_(tree.OpenDevices(error_)) {}
    ~Devices() {
        if (file_ >= 0) close(file_);
    }
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;
    int get() const { return file_; }
    DWORD error() const { return error_; }

private:
    DWORD error_ = ERROR_SUCCESS;
    int file_;
};

// The batches of one answer, opened on several threads at once (opening is nearly
// all of the broker's work, and the kernel opens files side by side) and sent in
// their order, each when the one before it has gone. At most kOpeners batches of
// descriptors are open at once.
class BatchSending {
public:
    static constexpr unsigned kOpeners = 4;

    BatchSending(int peer, const ConfigTree& tree, int devices, const std::vector<std::string>& names)
        : peer_(peer), tree_(tree), devices_(devices), names_(names) {}

    // Sends every batch; false when the viewer does not take one. `failure` is
    // what cut the answer short, if anything did.
    bool Run(DWORD& failure) {
        std::vector<std::thread> openers;
        const std::size_t batches = (names_.size() + kBatchSize - 1) / kBatchSize;
        const auto wanted = std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kOpeners), batches);
        try {
            // Each takes a descriptor table of its own before any file of the answer
            // is open: threads that share one wait on its lock at every open and close.
            while (openers.size() < wanted) openers.emplace_back([this] {
                unshare(CLONE_FILES);
                Open();
            });
        } catch (const std::system_error&) {  // fewer threads, the same answer
        }
        if (openers.empty()) Open();
        for (std::thread& opener : openers) opener.join();
        failure = failure_;
        return !broken_;
    }

private:
    // Takes the next batch not yet taken, until none is left or the answer ends.
    void Open() {
        for (;;) {
            const std::size_t batch = taken_.fetch_add(1);
            const std::size_t first = batch * kBatchSize;
            if (first >= names_.size()) return;
            OpenBatch open;
            DWORD error = ERROR_SUCCESS;
            for (std::size_t next = first; next < std::min(first + kBatchSize, names_.size()); ++next) {
                const int file = tree_.OpenConfig(devices_, names_[next], error);
                if (file >= 0) open.Add(names_[next], file);
                // Out of descriptors, the answer ends with that failure rather than
                // leave out functions that are there.
                if (error == ERROR_TOO_MANY_OPEN_FILES) break;
            }
            std::unique_lock lock(mutex_);
            turn_.wait(lock, [&] { return sent_ == batch || ended_; });
            if (ended_) return;
            if (error == ERROR_TOO_MANY_OPEN_FILES) {
                failure_ = error;
                ended_ = true;
            } else if (open.batch.count > 0 && !Send(peer_, open)) {
                broken_ = ended_ = true;
            }
            ++sent_;
            turn_.notify_all();
            if (ended_) return;
        }
    }

    const int peer_;
    const ConfigTree& tree_;
    const int devices_;
    const std::vector<std::string>& names_;
    std::atomic<std::size_t> taken_{0};
    std::mutex mutex_;
    std::condition_variable turn_;
    std::size_t sent_ = 0;  // batches whose turn has passed
    bool ended_ = false;
    bool broken_ = false;
    DWORD failure_ = ERROR_SUCCESS;
};

// Every function in batches; one that cannot be opened now (removed since the
// listing, or refused) is left out.
bool SendEveryFunction(int peer, const ConfigTree& tree) {
    const Devices devices(tree);
    if (devices.get() < 0) return SendStatus(peer, devices.error());
    std::vector<std::string> names;
    if (const DWORD error = ConfigTree::ListFunctions(devices.get(), names); error != ERROR_SUCCESS) {
        return SendStatus(peer, error);
    }
    DWORD failure = ERROR_SUCCESS;
    BatchSending sending(peer, tree, devices.get(), names);
    return sending.Run(failure) && SendStatus(peer, failure);
}

bool SendOneFunction(int peer, const ConfigTree& tree, const std::string& name) {
    const Devices devices(tree);
    if (devices.get() < 0) return SendStatus(peer, devices.error());
    DWORD error = ERROR_SUCCESS;
    const int file = tree.OpenConfig(devices.get(), name, error);
    if (file < 0) return SendStatus(peer, error);
    OpenBatch open;
    open.Add(name, file);
    return Send(peer, open);
}

} // namespace

void ServeConfigFiles(int peer, const ConfigTree& tree) {
    constexpr timeval kPatience{5, 0};
    setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    for (;;) {
        char request[broker_protocol::kMaxRequestSize + 1];
        const ssize_t got = recv(peer, request, sizeof request, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // the viewer has gone
        const std::size_t size = static_cast<std::size_t>(got);
        bool answered = false;
        if (request[0] == broker_protocol::kEveryFunction && size == 1) {
            answered = SendEveryFunction(peer, tree);
        } else if (request[0] == broker_protocol::kOneFunction && size > 1 &&
                   size <= broker_protocol::kMaxRequestSize &&
                   std::memchr(request + 1, '\0', size - 1) == nullptr) {
            answered = SendOneFunction(peer, tree, std::string(request + 1, size - 1));
        }
        if (!answered) return;
    }
}
