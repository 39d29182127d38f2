// The host's device sockets as the viewer and other users reach them.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/driver_api/pci_devices_request.h"
#include "platform/system/host_protocol.h"
#include "platform/system/unix_socket.h"
#include "tests/host/host_fixture.h"
#include "tests/host/unwritten_output_driver.h"

namespace {

using host_protocol::DeviceRequest;
using host_protocol::Reply;

// Both fields start as all ones, so a reply that never came is not mistaken for ERROR_SUCCESS,
// which is 0, with no bytes returned. A failed read is recorded without ending the test, and the
// caller goes on with the values held here.
Reply ReceiveReply(int connection) {
    Reply reply{~0u, ~0u};
    EXPECT_TRUE(ReceiveAll(connection, &reply, sizeof reply));
    return reply;
}

// Whether the other end closed the connection.
bool IsClosed(int connection) {
    // recv gives 0 only at the end of the stream. A byte still waiting gives 1 and an error gives
    // -1, and both count as not closed, so every reply the host sent must be read before this is
    // asked. The call blocks until the host sends or closes.
    char byte = 0;
    return recv(connection, &byte, 1, 0) == 0;
}

class HostProtocol : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // A skip in the base SetUp returns from that function alone. Without this check the
        // registration and the start would still run in a skipped test.
        if (IsSkipped()) return;
        Register(BuildBin() + "\\BUSLENS.sys");
        ASSERT_EQ(Start(), ERROR_SUCCESS);
    }
};

// Walks one connection through its whole life. Each request is answered by a Reply, followed by as
// many output bytes as its bytesReturned says, so each step must read exactly that many bytes or
// the next reply is read from the wrong place.
TEST_F(HostProtocol, AConnectionIsAHandleThatAnswersRequestsUntilItIsClosed) {
    DWORD error = ERROR_SUCCESS;
    const int connection = ConnectToHost(DeviceSocket(), error);
    ASSERT_GE(connection, 0) << error;
    // The host answers the connection itself before any request is sent. Left unread, this reply
    // would be taken for the answer to the first request.
    EXPECT_EQ(ReceiveReply(connection).status, ERROR_SUCCESS) << "the handle is open";

    // The last two fields are the input size and the output size. With no input, nothing follows
    // the request on the stream, and an output of 4 bytes has room for the number of functions
    // alone.
    const DeviceRequest count{host_protocol::kControl, IOCTL_GET_PCI_DEVICES, 0, 4};
    ASSERT_TRUE(SendAll(connection, &count, sizeof count));
    Reply reply = ReceiveReply(connection);
    EXPECT_EQ(reply.status, ERROR_SUCCESS);
    ASSERT_EQ(reply.bytesReturned, 4u);
    std::uint32_t functions = 0;
    ASSERT_TRUE(ReceiveAll(connection, &functions, sizeof functions));
    EXPECT_EQ(functions, 1u);

    // Room for two records while the tree has one function, so the reply must name the size
    // written and not the size asked for.
    const DeviceRequest records{host_protocol::kControl, IOCTL_GET_PCI_DEVICES, 0, 2 * sizeof(PciDeviceRecord)};
    ASSERT_TRUE(SendAll(connection, &records, sizeof records));
    reply = ReceiveReply(connection);
    ASSERT_EQ(reply.bytesReturned, sizeof(PciDeviceRecord)) << "the whole records that were written";
    PciDeviceRecord record{};
    ASSERT_TRUE(ReceiveAll(connection, &record, sizeof record));
    // The device number takes the low five bits and the function number the three above: device
    // 0x1F and function 3 give 0x1F | 0x60 = 0x7F.
    EXPECT_EQ(record.slotNumber, 0x1Fu | 3u << 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.configSpace), 256), ConfigBytes(3));

    // The longest output a request may name: only what the driver wrote comes back.
    const DeviceRequest largest{host_protocol::kControl, IOCTL_GET_PCI_DEVICES, 0, 0xFFFFFFFF};
    ASSERT_TRUE(SendAll(connection, &largest, sizeof largest));
    reply = ReceiveReply(connection);
    ASSERT_EQ(reply.bytesReturned, sizeof(PciDeviceRecord));
    ASSERT_TRUE(ReceiveAll(connection, &record, sizeof record));
    EXPECT_EQ(record.slotNumber, 0x1Fu | 3u << 5);

    // A code the driver refuses fails that request only. The reply carries no output, and the same
    // connection then still takes the closing request.
    const DeviceRequest unknown{host_protocol::kControl, 0x1234, 0, 4};
    ASSERT_TRUE(SendAll(connection, &unknown, sizeof unknown));
    reply = ReceiveReply(connection);
    EXPECT_EQ(reply.status, ERROR_INVALID_FUNCTION) << "the driver's own code";
    EXPECT_EQ(reply.bytesReturned, 0u);

    // Closing is answered first and the stream ends after that, so the reply has to be read before
    // IsClosed can see the end.
    const DeviceRequest closing{host_protocol::kClose, 0, 0, 0};
    ASSERT_TRUE(SendAll(connection, &closing, sizeof closing));
    EXPECT_EQ(ReceiveReply(connection).status, ERROR_SUCCESS);
    EXPECT_TRUE(IsClosed(connection));
    close(connection);
}

// One request has the operation number 7, the other names one byte more input than kMaxInputSize.
// Neither gets a reply: IsClosed would read the first byte of one and report the connection as
// open.
TEST_F(HostProtocol, ARequestThatBreaksTheRulesEndsItsConnectionOnly) {
    for (const DeviceRequest& request : {DeviceRequest{7, IOCTL_GET_PCI_DEVICES, 0, 4},
                                         DeviceRequest{host_protocol::kControl, IOCTL_GET_PCI_DEVICES,
                                                       host_protocol::kMaxInputSize + 1, 4}}) {
        DWORD error = ERROR_SUCCESS;
        const int connection = ConnectToHost(DeviceSocket(), error);
        ASSERT_GE(connection, 0);
        // Takes the opening reply off the stream, as IsClosed would otherwise find its first byte.
        ReceiveReply(connection);
        // Only the request itself is sent, never the input that the second one announces, so the
        // host has to refuse on the announced size alone.
        ASSERT_TRUE(SendAll(connection, &request, sizeof request));
        EXPECT_TRUE(IsClosed(connection));
        close(connection);
    }
    const HANDLE device = OpenDevice();
    EXPECT_NE(device, INVALID_HANDLE_VALUE) << "the host serves on";
    EXPECT_TRUE(CloseHandle(device));
}

// Another user on the machine may reach the sockets, but the host answers nobody
// but its caller and root: no handle, no stop.
TEST_F(HostProtocol, AnotherUserIsRefused) {
    // Lets other users pass through the run directory, so that the refusal comes from the host and
    // not from the file system.
    ASSERT_EQ(chmod(run_.path().c_str(), 0755), 0);
    // The change of user happens in a child because it cannot be undone there, while the parent
    // must stay root for the last check and the cleanup. A failed expectation in the child would
    // not reach the parent's results, so each step has its own exit code, 10 to 15. _exit keeps
    // the child from running the rest of the test program.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(10);
        DWORD error = ERROR_SUCCESS;
        const int connection = ConnectToHost(DeviceSocket(), error);
        Reply reply{};
        if (connection < 0 || !ReceiveAll(connection, &reply, sizeof reply)) _exit(11);
        if (reply.status != ERROR_ACCESS_DENIED || !IsClosed(connection)) _exit(12);
        if (OpenDevice() != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) _exit(13);
        const int control = ConnectToHost(ControlSocket(), error);
        if (control < 0) _exit(14);
        SendAll(control, &host_protocol::kStopCommand, 1);  // fails when the host has closed already
        if (!ReceiveAll(control, &reply, sizeof reply) || reply.status != ERROR_ACCESS_DENIED) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const HANDLE device = OpenDevice();
    EXPECT_NE(device, INVALID_HANDLE_VALUE) << "the service still runs";
    CloseHandle(device);
}

// The kernel gives out the lowest free descriptor number again, so a handle made from that number
// alone could return with the second open. A stale handle must fail both the request and the
// close, and leave the newer handle open.
TEST_F(HostProtocol, AClosedHandleNeverNamesANewerOne) {
    const HANDLE first = OpenDevice();
    ASSERT_TRUE(CloseHandle(first));
    const HANDLE second = OpenDevice();
    EXPECT_NE(second, first);
    DWORD count = 0, bytes = 0;
    EXPECT_FALSE(DeviceIoControl(first, IOCTL_GET_PCI_DEVICES, nullptr, 0, &count, sizeof count, &bytes, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(second));
}

// A host that dies in the middle of a reply: the records that came are not handed
// back as a snapshot.
TEST(HostDevices, AReplyCutShortFailsTheRequest) {
    SKIP_UNLESS_ROOT();
    const ScratchDirectory run;
    setenv("BUSLENS_RUN_DIR", run.path().c_str(), 1);
    sockaddr_un address{AF_UNIX, {}};
    const std::string path = run / "buslens.device";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Listening begins before the fork, so the parent's connection is queued even when the child
    // has not reached accept yet.
    ASSERT_EQ(listen(listener, 1), 0);
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    // The child plays the host: it accepts the open, reads one request, promises two records,
    // sends one record and 100 bytes of the next, then exits, which closes the connection.
    if (host == 0) {
        const int connection = accept(listener, nullptr, nullptr);
        const Reply opened{ERROR_SUCCESS, 0};
        DeviceRequest request{};
        const Reply records{ERROR_SUCCESS, 2 * sizeof(PciDeviceRecord)};
        const std::string part(sizeof(PciDeviceRecord) + 100, '\x5A');
        const bool sent = SendAll(connection, &opened, sizeof opened) &&
                          ReceiveAll(connection, &request, sizeof request) &&
                          SendAll(connection, &records, sizeof records) &&
                          SendAll(connection, part.data(), part.size());
        _exit(sent ? 0 : 1);
    }
    // The child keeps its own copy. If the parent held one too, a child that died before accepting
    // would leave the open below waiting for an answer.
    close(listener);
    const HANDLE device = OpenDevice();
    ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
    PciDeviceRecord snapshot[2] = {};
    // Starts at a value other than 0, so that the check below shows the call itself set it.
    DWORD bytes = 7;
    EXPECT_FALSE(
        DeviceIoControl(device, IOCTL_GET_PCI_DEVICES, nullptr, 0, snapshot, sizeof snapshot, &bytes, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    EXPECT_EQ(bytes, 0u);
    EXPECT_TRUE(CloseHandle(device));
    int status = 0;
    // A raw status of 0 means a normal exit with code 0, so the child had sent its whole script
    // and the failure above comes from the missing bytes.
    waitpid(host, &status, 0);
    EXPECT_EQ(status, 0);
    unsetenv("BUSLENS_RUN_DIR");
}

// A driver that leaves unwritten what it says it returned: the viewer gets zeros,
// never what the host's memory held, also after a request that filled it, and also
// for an output larger than a reply of records.
class UnwrittenOutput : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        if (IsSkipped()) return;
        Register(UNWRITTEN_OUTPUT_DRIVER_DIR "\\" UNWRITTEN_OUTPUT_DRIVER_NAME);
        ASSERT_EQ(Start(), ERROR_SUCCESS);
    }
};

TEST_F(UnwrittenOutput, ReachesTheViewerAsZeros) {
    const HANDLE device = OpenDevice();
    ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
    // From one page over 1 MiB to 32 MiB. For each size the fill comes first, so that the memory
    // used for it holds kFillByte before the request that writes nothing.
    for (const DWORD size : {4096u, 1u << 20, 32u << 20}) {
        std::vector<unsigned char> output(size);
        DWORD bytes = 0;
        ASSERT_TRUE(DeviceIoControl(device, kFillCode, nullptr, 0, output.data(), size, &bytes, nullptr));
        EXPECT_EQ(std::count(output.begin(), output.end(), kFillByte), size);
        // The viewer's buffer still holds kFillByte here, so finding only zeros afterwards proves
        // that this call wrote every byte.
        ASSERT_TRUE(DeviceIoControl(device, kWriteNothingCode, nullptr, 0, output.data(), size, &bytes, nullptr));
        EXPECT_EQ(bytes, size);
        EXPECT_EQ(std::count(output.begin(), output.end(), 0), size) << size << " bytes";
    }
    EXPECT_TRUE(CloseHandle(device));
}

} // namespace
