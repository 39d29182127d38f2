// What root loads and reads on a caller's word: only what nobody else can change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;

// Two different users, neither of them root, so that one can be the caller while the other owns
// the file.
constexpr uid_t kOtherUser = 65534;
constexpr uid_t kThirdUser = 65533;

class HostTrust : public HostFixture {
protected:
    // A copy of the driver that records whether its code ran, at base/dir/BUSLENS.sys.
    void SetUp() override {
        HostFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(chmod(base_.path().c_str(), 0755), 0);
        fs::create_directory(directory());
        fs::copy_file(MARKER_DRIVER_PATH, driver());
        // The copy takes over the permissions of the built file. Setting them here makes every
        // test begin with a file that only root may write.
        ASSERT_EQ(chmod(driver().c_str(), 0644), 0);
    }
    std::string directory() const { return base_ / "dir"; }
    std::string driver() const { return directory() + "/BUSLENS.sys"; }
    // The marker driver writes this file while it is being loaded, before any entry point is
    // looked up. The file stays once written, so a test has to check its refusals before the one
    // start that loads the driver.
    bool CodeRan() const { return fs::exists(tree_.root() + "/marker"); }

    // Starts the host as root for `caller`, as pkexec would: its reported code.
    std::string StartFor(uid_t caller) {
        return RunHost({"start", "--run-dir", run_.path(), "--state-dir", state_.path(), "--sysfs", tree_.root(),
                        "BUSLENS"},
                       {"PKEXEC_UID=" + std::to_string(caller)})
            .output;
    }

    ScratchDirectory base_;
};

TEST_F(HostTrust, ADriverThatAnotherUserCouldChangeIsNeverLoaded) {
    // Each case changes the mode or the owner of one item, the file or its directory, and leaves
    // the rest acceptable, so a refusal can be put down to that one change.
    const struct {
        const char* what;
        std::string path;
        mode_t mode;
        uid_t owner;
    } cases[] = {
        {"file others may write", driver(), 0666, 0},
        {"file its group may write", driver(), 0664, 0},
        {"a user's file (a build tree of that user's)", driver(), 0644, kOtherUser},
        {"directory others may write", directory(), 0777, 0},
        {"directory its group may write", directory(), 0775, 0},
        {"a user's directory", directory(), 0755, kOtherUser},
    };
    Register(directory() + "\\BUSLENS.sys");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const struct stat before = [&] {
            struct stat status {};
            stat(c.path.c_str(), &status);
            return status;
        }();
        ASSERT_EQ(chmod(c.path.c_str(), c.mode), 0);
        ASSERT_EQ(chown(c.path.c_str(), c.owner, 0), 0);
        EXPECT_EQ(Start(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(CodeRan());
        // The mask drops the file type and keeps the permission bits, for example 0100644 & 07777
        // = 0644. Restoring mode and owner keeps one case from causing the refusal of the next.
        ASSERT_EQ(chmod(c.path.c_str(), before.st_mode & 07777), 0);
        ASSERT_EQ(chown(c.path.c_str(), 0, 0), 0);
    }
    // The same path now gets past the checks, so the refusals came from the changes above. The
    // missing entry point is noticed only after loading, which is why the marker exists although
    // the start fails.
    EXPECT_EQ(Start(), ERROR_PROC_NOT_FOUND) << "root's own file is loaded: it has no entry point";
    EXPECT_TRUE(CodeRan());
}

// One path passes through a linked directory, the other ends in a linked file. Both lead to root's
// own driver, so the link itself is the reason for the refusal.
TEST_F(HostTrust, LinksOnTheWayAreNotFollowed) {
    fs::create_directory_symlink(directory(), base_ / "linked-dir");
    fs::create_symlink(driver(), directory() + "/linked.sys");
    for (const std::string& path : {base_ / "linked-dir\\BUSLENS.sys", directory() + "\\linked.sys"}) {
        SCOPED_TRACE(path);
        Register(path);
        EXPECT_EQ(Start(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(CodeRan());
    }
}

// Nobody but its owner may rename or remove an entry of a sticky directory.
TEST_F(HostTrust, AStickyDirectoryIsSafeAboveAnEntryOfRootOrTheCaller) {
    ASSERT_EQ(chmod(base_.path().c_str(), 01777), 0);
    Register(directory() + "\\BUSLENS.sys");
    ASSERT_EQ(chown(directory().c_str(), kOtherUser, 0), 0);
    // The host prints its Win32 code and a newline: 5 is ERROR_ACCESS_DENIED, and 127 is
    // ERROR_PROC_NOT_FOUND, which here means that the driver was loaded.
    EXPECT_EQ(StartFor(0), "5\n") << "another user's directory";
    EXPECT_FALSE(CodeRan());
    EXPECT_EQ(StartFor(kOtherUser), "127\n") << "the caller's directory";
    EXPECT_TRUE(CodeRan());
}

TEST_F(HostTrust, TheCallersOwnDriverIsLoadedAThirdUsersNever) {
    Register(directory() + "\\BUSLENS.sys");
    // Only the file changes hands and its directory stays root's, so the file's owner alone
    // decides this refusal.
    ASSERT_EQ(chown(driver().c_str(), kThirdUser, 0), 0);
    EXPECT_EQ(StartFor(kOtherUser), "5\n");
    EXPECT_FALSE(CodeRan());
    ASSERT_EQ(chown(driver().c_str(), kOtherUser, 0), 0);
    ASSERT_EQ(chown(directory().c_str(), kOtherUser, 0), 0);
    EXPECT_EQ(StartFor(kOtherUser), "127\n") << "a developer's own build tree";
    EXPECT_TRUE(CodeRan());
}

// Root reads another tree, and uses another database or run directory, only when
// it is root's alone: a user's tree of links to root-only files is refused.
TEST_F(HostTrust, DirectoriesThatAnotherUserCouldChangeAreRefused) {
    // Uses the real driver and not the marker copy, because the last start has to succeed.
    Register(BuildBin() + "\\BUSLENS.sys");
    const std::string linkedFunction = tree_.entry("0000:00:00.0");
    fs::create_directories(linkedFunction);
    fs::create_symlink("/etc/shadow", linkedFunction + "/config");
    const struct {
        std::string directory;
        mode_t mode;
        uid_t owner;
    } cases[] = {
        {tree_.root(), 0755, kOtherUser}, {tree_.root(), 0777, 0},  {state_.path(), 0700, kOtherUser},
        {state_.path(), 0770, 0},         {run_.path(), 0777, 0},   {run_.path(), 0755, kOtherUser},
    };
    for (const auto& c : cases) {
        // The mode appears in decimal in the trace: 0777 reads as 511.
        SCOPED_TRACE(c.directory + " " + std::to_string(c.mode) + " " + std::to_string(c.owner));
        ASSERT_EQ(chmod(c.directory.c_str(), c.mode), 0);
        ASSERT_EQ(chown(c.directory.c_str(), c.owner, 0), 0);
        EXPECT_EQ(Start(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(OpenDevice(), INVALID_HANDLE_VALUE);
        ASSERT_EQ(chmod(c.directory.c_str(), 0700), 0);
        ASSERT_EQ(chown(c.directory.c_str(), 0, 0), 0);
    }
    // The link to the root-only file is still in the tree, so the refusals above came from owners
    // and modes and not from the link.
    EXPECT_EQ(Start(), ERROR_SUCCESS) << "root's own tree";
}

// The test runs as root, for whom the write itself would succeed. Only the host's own check keeps
// the service file from appearing.
TEST_F(HostTrust, RegisteringIntoAnotherUsersDatabaseIsRefused) {
    ASSERT_EQ(chown(state_.path().c_str(), kOtherUser, 0), 0);
    const HostRun run =
        RunHost({"register", "--state-dir", state_.path(), "BUSLENS", "BUSLENS", "1", "3", "1", "/x\\BUSLENS.sys"});
    EXPECT_EQ(run.output, "5\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_FALSE(fs::exists(state_ / "buslens.service"));
}

// Covers an absent or unknown command, an absent name, an option without its value, an unknown
// option, a name too many, too few or unreadable registration values, and an option that stop does
// not take. All give 87, ERROR_INVALID_PARAMETER.
TEST(HostCommandLine, MistakesAreReportedAsInvalidParameters) {
    SKIP_UNLESS_ROOT();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"launch", "BUSLENS"}, {"start"}, {"start", "--sysfs"},
          {"start", "--x", "BUSLENS"}, {"start", "A", "B"}, {"register", "BUSLENS", "BUSLENS", "one", "3", "1", "/x"},
          {"stop", "--sysfs", "/", "A"}}) {
        const HostRun run = RunHost(arguments);
        EXPECT_EQ(run.output, "87\n") << testing::PrintToString(arguments);
        EXPECT_EQ(run.exitStatus, 1);
    }
    // A name that contains a path is refused as a name, with 123, ERROR_INVALID_NAME.
    EXPECT_EQ(RunHost({"start", "../x"}).output, "123\n");
    const ScratchDirectory run, state;
    // The state directory is empty, so a name that was understood gives 1060,
    // ERROR_SERVICE_DOES_NOT_EXIST, and not 87.
    EXPECT_EQ(RunHost({"start", "--run-dir", run.path(), "--state-dir", state.path(), "--", "--sysfs"}).output,
              "1060\n")
        << "a service name, as it follows \"--\"";
}

} // namespace
