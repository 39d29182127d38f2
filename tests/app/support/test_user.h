// A user without privileges, for tests that act as one: the account is added when
// missing (a system account without home or login), and test code runs as it in a
// child process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct TestUser {
    std::string name;
    uid_t uid;
    gid_t gid;
};

// The account `name`, added when missing; nothing when it cannot be had.
std::optional<TestUser> EnsureTestUser(const std::string& name);

// Runs `body` in a child process as `user`, in `directory`, with `environment`
// ("NAME=value") as its whole environment, and gives what `body` returned. The
// child ends with the test; one that does not finish within `patience`, or does
// not exit normally, fails the test and gives nothing.
std::optional<std::string> RunAsUser(const TestUser& user, const std::string& directory,
                                     const std::vector<std::string>& environment,
                                     const std::function<std::string()>& body, std::chrono::seconds patience);

} // namespace test_support
