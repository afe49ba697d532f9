// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "child_case.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorvat::window::testing {
namespace {

constexpr const char* kCaseVariable = "ZORVAT_CHILD_CASE";

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            text.append(buffer, std::size_t(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    return text;
}

} // namespace

ChildEnd runInChild(const std::string& caseName) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe for the child's standard error");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::string self = "/proc/self/exe";
    std::string caseSetting = std::string(kCaseVariable) + "=" + caseName;
    std::vector<char*> arguments{self.data(), nullptr};
    std::vector<char*> environment{caseSetting.data()};
    for (char** e = environ; *e != nullptr; ++e) {
        environment.push_back(*e);
    }
    environment.push_back(nullptr);

    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("the child did not start");
    }
    ChildEnd end;
    end.stderrText = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    } else {
        end.exitCode = WEXITSTATUS(status);
    }
    return end;
}

void runChildCaseIfAsked(const ChildCases& cases) {
    const char* name = std::getenv(kCaseVariable);
    if (name == nullptr) {
        return;
    }
    const auto found = cases.find(name);
    if (found == cases.end()) {
        std::_Exit(98);
    }
    found->second();
    std::_Exit(0);
}

} // namespace zorvat::window::testing
