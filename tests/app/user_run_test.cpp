// The real program's start-up as a user without privileges would meet it: the test
// (root) starts the system bus and polkitd, puts the build tree's polkit action in
// place, and runs the program's own start-up headless in a child process that has
// become a test user. The driver host gets its privilege through pkexec; the
// fixture tree, the service database and the host's sockets belong to root.
#include "tests/app/support/child_process.h"
#include "tests/app/support/installed_file.h"
#include "tests/app/support/observed_run.h"
#include "tests/app/support/polkit_authority.h"
#include "tests/app/support/program_environment.h"
#include "tests/app/support/sysfs_tree.h"
#include "tests/app/support/test_user.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

constexpr char kAction[] = "buslens.driver-host";
constexpr char kUser[] = "buslens-test";
constexpr char kActionFile[] = "/usr/share/polkit-1/actions/buslens-test.policy";
constexpr char kRuleFile[] = "/etc/polkit-1/rules.d/10-buslens-test.rules";
constexpr char kRule[] = R"(polkit.addRule(function(action, subject) {
    if (action.id == "buslens.driver-host" && subject.user == "buslens-test") return polkit.Result.YES;
});
)";

// A directory of root's that everyone may read and nobody else may change.
fs::path RootOwnedDirectory(const TemporaryDirectory& directory) {
    fs::permissions(directory.path(), fs::perms(0755));
    return directory.path();
}

class UserRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root: the test sets up polkit and a test user";
        for (const char* program : {"/usr/bin/pkexec", "/usr/lib/polkit-1/polkitd", "/usr/bin/dbus-daemon"}) {
            if (access(program, X_OK) != 0) {
                GTEST_SKIP() << program << " is not installed (tools/install-deps.sh installs it)";
            }
        }
        struct stat pkexec {};
        if (stat("/usr/bin/pkexec", &pkexec) != 0 || pkexec.st_uid != 0 || (pkexec.st_mode & S_ISUID) == 0) {
            GTEST_SKIP() << "/usr/bin/pkexec is not setuid root here, so it cannot give any privilege";
        }
        // A rule left by a run that was killed would answer for polkit.
        std::error_code ignored;
        fs::remove(kRuleFile, ignored);
        std::optional<TestUser> found = EnsureTestUser(kUser);
        ASSERT_TRUE(found) << "cannot add user " << kUser;
        user = *found;
        fs::permissions(home.path(), fs::perms::owner_all);
        ASSERT_EQ(chown(home.path().c_str(), user.uid, user.gid), 0);

        functions = {{"0000:00:00.0", ConfigHeader(0x8086, 0x1237, 0x06, 0x00)},
                     {"0000:00:1f.3", ConfigHeader(0x10EC, 0x8168, 0x02, 0x00)},
                     {"0000:03:00.0", ConfigHeader(0x1B36, 0x0008, 0x01, 0x06)}};
        for (auto& [function, config] : functions) {
            // Past the first 64 bytes, which only root may read from the kernel. The
            // tree is root's alone: the user sees its bytes only through the host.
            for (std::size_t i = 0x40; i < config.size(); ++i) config[i] = static_cast<std::uint8_t>(i * 7 + config[2]);
            tree.AddFunction(function, config);
        }
    }

    // The build tree's polkit action, which names build/bin's host.
    static InstalledFile BuildTreeAction() {
        return InstalledFile(kActionFile, FileContent(ProgramEnvironment::BinDirectory().parent_path() / "polkit" /
                                                      "buslens.driver-host.policy"));
    }

    // The program's start-up as the test user, from the build's bin directory.
    ObservedRun RunProgramAsUser() {
        std::vector<std::string> environment = {
            "PATH=/usr/bin:/bin",
            "HOME=" + home.path().string(),
            "XDG_RUNTIME_DIR=" + home.path().string(),
            "QT_QPA_PLATFORM=offscreen",
            "BUSLENS_SYSFS_PATH=" + tree.root(),
            "BUSLENS_STATE_DIR=" + RootOwnedDirectory(state).string(),
            "BUSLENS_RUN_DIR=" + RootOwnedDirectory(run).string(),
        };
        for (const char* sanitizer : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (const char* options = std::getenv(sanitizer)) {
                environment.push_back(std::string(sanitizer) + "=" + options);
            }
        }
        const std::optional<std::string> report =
            RunAsUser(user, ProgramEnvironment::BinDirectory(), environment, WatchOneRun, std::chrono::seconds(120));
        ObservedRun seen = ReadRunReport(report.value_or(""));
        for (const pid_t left : seen.leftRunning) kill(left, SIGKILL);
        return seen;
    }

    TestUser user;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> functions;
    SysfsTree tree;
    TemporaryDirectory state, run, home;
};

TEST_F(UserRun, TheHostTakesThePrivilegeThroughPolkitAndTheWindowShowsTheTree) {
    const InstalledFile action = BuildTreeAction();
    const InstalledFile rule(kRuleFile, kRule);
    const PolkitAuthority authority(kAction);
    ASSERT_EQ(authority.problem(), "");

    const ObservedRun seen = RunProgramAsUser();
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.messages, std::vector<std::string>{});
    EXPECT_EQ(seen.entries, (std::vector<std::string>{"(0) 0/0", "(0) 31/3", "(3) 0/0"}));
    for (std::size_t i = 0; i < functions.size() && i < seen.dumps.size(); ++i) {
        EXPECT_EQ(seen.dumps[i], functions[i].second) << functions[i].first;
    }
    EXPECT_EQ(seen.leftRunning, std::vector<pid_t>{}) << "the driver host or another process outlived the run";
    EXPECT_EQ(ProcessesOfUser(user.uid), std::vector<pid_t>{});
}

// Without a rule for the test user polkit asks for an administrator's password,
// and there is no agent to ask: pkexec refuses, as it does when the prompt is
// dismissed.
TEST_F(UserRun, WhenPolkitSaysNoTheUserIsToldAndTheWindowOpensEmpty) {
    const InstalledFile action = BuildTreeAction();
    const PolkitAuthority authority(kAction);
    ASSERT_EQ(authority.problem(), "");

    const ObservedRun seen = RunProgramAsUser();
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.messages,
              (std::vector<std::string>{
                  "Could NOT install driver.\n You may need Administrative privilege to install the driver.",
                  "Could NOT obtain PCI data from driver."}));
    EXPECT_EQ(seen.entries, std::vector<std::string>{});
    EXPECT_EQ(seen.leftRunning, std::vector<pid_t>{});
    EXPECT_EQ(ProcessesOfUser(user.uid), std::vector<pid_t>{});
}

} // namespace
