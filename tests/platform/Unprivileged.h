// Runs a check in a child process that the file permissions apply to.
//
// The suite may run as root, whom "chmod 000" does not stop. AsUnprivileged forks; a root child
// drops to the unprivileged user 65534 first (an ordinary child stays as it is) and runs `check`,
// whose text comes back to the parent, which asserts on it. Folders the child must reach are
// opened up with OpenToEveryone.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace platformtest {

inline void OpenToEveryone(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

// The child's answer, or "child failed: ..." when it could not run.
inline std::string AsUnprivileged(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "child failed: no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "child failed: no fork";
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const std::string answer = check();
        const ssize_t n = ::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(n == static_cast<ssize_t>(answer.size()) ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char chunk[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed: status " + std::to_string(status);
    return answer;
}

}  // namespace platformtest
