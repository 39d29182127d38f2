// The real program's start-up as a user without privileges would meet it: the test
// (root) starts the system bus and polkitd, puts the build tree's polkit action in
// place, and runs the program's own start-up headless in a child process that has
// become a test user. The driver host gets its privilege through pkexec; the
// fixture tree, the service database and the host's sockets belong to root.
#include "platform/framework/framework.h"
#include "platform/qt/qt_application.h"
#include "platform/win/window.h"
#include "tests/app/support/installed_file.h"
#include "tests/app/support/polkit_authority.h"
#include "tests/app/support/program_environment.h"
#include "tests/app/support/scripted_user.h"
#include "tests/app/support/sysfs_tree.h"
#include "tests/app/support/test_user.h"
#include "ui/resource.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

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

// What the user saw in one run and what it left behind.
struct RunSeen {
    std::vector<std::string> entries;
    std::vector<std::vector<std::uint8_t>> dumps;  // an entry's bytes, read back from its hex dump
    std::vector<std::string> messages;
    bool finished = false;
    std::vector<pid_t> leftRunning;  // processes the run started that outlived it
};

std::vector<std::string> ListBoxLines(HWND list) {
    std::vector<std::string> lines;
    for (LRESULT line = 0; line < SendMessageA(list, LB_GETCOUNT, 0, 0); ++line) {
        std::vector<char> text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, line, 0)) + 1);
        SendMessageA(list, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
        lines.emplace_back(text.data());
    }
    return lines;
}

// The processes whose parent is this one, after waiting up to `patience` for them to end.
std::vector<pid_t> ChildrenStillRunning(std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (waitpid(-1, nullptr, WNOHANG) >= 0) {
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<pid_t> children;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
        std::ifstream stat(process.path() / "stat");
        std::string pid, name, state;
        pid_t parent = 0;
        if (stat >> pid >> name >> state >> parent && parent == getpid()) children.push_back(std::stoi(pid));
    }
    return children;
}

// The child's side, as the test user: the program's start-up as a user meets it.
// Every entry of the list is chosen in turn and its hex dump read, then Escape ends
// the run. Reported one line a fact: "entry <text>", "dump <line>", "message
// <text>" (line ends as "\n"), "finished <0|1>", "left <pid>".
std::string WatchOneRun() {
    // Whatever the run starts and leaves behind stays this process's to find.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::ostringstream seen;
    {
        int argc = 1;
        char name[] = "buslens";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        platform::qt::ConfigureApplication();
        AfxWinInit();
        ScriptedUser user;
        user.OnMainWindow([&seen](QWidget* window) {
            const HWND list = GetDlgItem(MainWindowHandle(), IDC_DEVICE_LIST);
            for (LRESULT entry = 0; entry < SendMessageA(list, CB_GETCOUNT, 0, 0); ++entry) {
                if (entry > 0) PressKey(window, IDC_DEVICE_LIST, Qt::Key_Down);
                char text[64] = {};
                SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
                seen << "entry " << text << '\n';
                for (const std::string& line : ListBoxLines(GetDlgItem(MainWindowHandle(), IDC_HEX_DUMP))) {
                    seen << "dump " << line << '\n';
                }
            }
            PressKey(window, IDC_DEVICE_LIST, Qt::Key_Escape);
        });
        AfxGetApp()->InitInstance();
        for (std::string text : user.messageTexts()) {
            for (std::size_t end; (end = text.find('\n')) != std::string::npos;) text.replace(end, 1, "\\n");
            seen << "message " << text << '\n';
        }
        seen << "finished " << user.finished() << '\n';
    }
    for (const pid_t left : ChildrenStillRunning(std::chrono::seconds(5))) seen << "left " << left << '\n';
    return seen.str();
}

RunSeen ParseReport(const std::string& report) {
    RunSeen seen;
    std::istringstream lines(report);
    std::string kind, rest;
    while (lines >> kind && std::getline(lines >> std::ws, rest)) {
        if (kind == "entry") {
            seen.entries.push_back(rest);
            seen.dumps.emplace_back();
        }
        if (kind == "dump" && !seen.dumps.empty()) {
            std::istringstream bytes(rest.substr(rest.find(' ')));
            for (unsigned byte; bytes >> std::hex >> byte;) {
                seen.dumps.back().push_back(static_cast<std::uint8_t>(byte));
            }
        }
        if (kind == "message") {
            for (std::size_t end; (end = rest.find("\\n")) != std::string::npos;) rest.replace(end, 2, "\n");
            seen.messages.push_back(rest);
        }
        if (kind == "finished") seen.finished = rest == "1";
        if (kind == "left") seen.leftRunning.push_back(std::stoi(rest));
    }
    return seen;
}

// A directory of root's that everyone may read and nobody else may change.
fs::path RootOwnedDirectory(const TemporaryDirectory& directory) {
    fs::permissions(directory.path(), fs::perms(0755));
    return directory.path();
}

// The processes that run as `uid`.
std::vector<pid_t> ProcessesOf(uid_t uid) {
    std::vector<pid_t> processes;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
        struct stat owner {};
        if (std::isdigit(process.path().filename().string()[0]) && stat(process.path().c_str(), &owner) == 0 &&
            owner.st_uid == uid) {
            processes.push_back(std::stoi(process.path().filename().string()));
        }
    }
    return processes;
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
    RunSeen RunProgramAsUser() {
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
        RunSeen seen = ParseReport(report.value_or(""));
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

    const RunSeen seen = RunProgramAsUser();
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.messages, std::vector<std::string>{});
    EXPECT_EQ(seen.entries, (std::vector<std::string>{"(0) 0/0", "(0) 31/3", "(3) 0/0"}));
    for (std::size_t i = 0; i < functions.size() && i < seen.dumps.size(); ++i) {
        EXPECT_EQ(seen.dumps[i], functions[i].second) << functions[i].first;
    }
    EXPECT_EQ(seen.leftRunning, std::vector<pid_t>{}) << "the driver host or another process outlived the run";
    EXPECT_EQ(ProcessesOf(user.uid), std::vector<pid_t>{});
}

// Without a rule for the test user polkit asks for an administrator's password,
// and there is no agent to ask: pkexec refuses, as it does when the prompt is
// dismissed.
TEST_F(UserRun, WhenPolkitSaysNoTheUserIsToldAndTheWindowOpensEmpty) {
    const InstalledFile action = BuildTreeAction();
    const PolkitAuthority authority(kAction);
    ASSERT_EQ(authority.problem(), "");

    const RunSeen seen = RunProgramAsUser();
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.messages,
              (std::vector<std::string>{
                  "Could NOT install driver.\n You may need Administrative privilege to install the driver.",
                  "Could NOT obtain PCI data from driver."}));
    EXPECT_EQ(seen.entries, std::vector<std::string>{});
    EXPECT_EQ(seen.leftRunning, std::vector<pid_t>{});
    EXPECT_EQ(ProcessesOf(user.uid), std::vector<pid_t>{});
}

} // namespace
