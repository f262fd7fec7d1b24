// GameProcess — the real lanerush executable as a child process, for tests that signal it, kill it
// or limit it the way the world does.
//
//   reliabilitytest::GameProcess game({"--headless", "--autoplay", "--data-dir", dir});
//   game.Signal(SIGTERM);
//   const auto end = game.Wait();          // exited with a status, or killed by a signal
//
// Its stdout and stderr come back through a pipe (a file-size limit does not apply to pipes),
// drained by a thread and read by output() once the game has ended. Options apply in the child
// before the exec: a file-size limit, or running as the unprivileged user 65534 when the suite
// runs as root.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace reliabilitytest {

inline std::filesystem::path GameExecutable() {
    return std::filesystem::path(LANERUSH_BINARY_DIR) / "lanerush";
}

struct ProcessEnd {
    bool exited = false;
    int status = -1;  // the exit status, when exited
    int signal = 0;   // the killing signal, when not
    bool timedOut = false;
};

struct ChildLimits {
    std::optional<rlim_t> fileSizeBytes;
    bool unprivileged = false;
    // For an unprivileged child: a folder it can reach, where a copy of the executable goes when
    // the build tree is closed to other users (a checkout in a private temporary folder).
    std::filesystem::path reachableFolder;
};

// Whether users other than the owner can reach `file`: every folder above it searchable by them.
inline bool ReachableByOthers(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    for (fs::path p = file.parent_path(); !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        if ((fs::status(p, ec).permissions() & fs::perms::others_exec) == fs::perms::none)
            return false;
        if (p == p.root_path()) break;
    }
    return true;
}

// The executable an unprivileged child can run: the build's own, or a copy it can reach.
inline std::filesystem::path ExecutableFor(const ChildLimits& limits) {
    namespace fs = std::filesystem;
    const fs::path built = GameExecutable();
    if (!limits.unprivileged || ::geteuid() != 0 || limits.reachableFolder.empty() ||
        ReachableByOthers(built))
        return built;
    const fs::path copy = limits.reachableFolder / "lanerush";
    std::error_code ec;
    fs::copy_file(built, copy, fs::copy_options::overwrite_existing, ec);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                    ec);
    return copy;
}

class GameProcess {
  public:
    explicit GameProcess(const std::vector<std::string>& args, ChildLimits limits = {}) {
        std::vector<std::string> argv = {ExecutableFor(limits).string()};
        argv.insert(argv.end(), args.begin(), args.end());
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) execChild(argv, limits, pipeEnds[1]);
        ::close(pipeEnds[1]);
        const int readEnd = pipeEnds[0];
        drain_ = std::thread([this, readEnd] {
            char chunk[4096];
            for (ssize_t n; (n = ::read(readEnd, chunk, sizeof chunk)) > 0;)
                output_.append(chunk, static_cast<std::size_t>(n));
            ::close(readEnd);
        });
    }
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (drain_.joinable()) drain_.join();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int signalNumber) { ::kill(pid_, signalNumber); }

    // Waits for the end, killing the game after `limit` (a hung game fails its test, not the
    // suite).
    ProcessEnd Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        ProcessEnd end;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                end.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        reaped_ = true;
        if (drain_.joinable()) drain_.join();
        end.exited = WIFEXITED(status);
        end.status = end.exited ? WEXITSTATUS(status) : -1;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return end;
    }

    // Everything the game printed; complete once Wait() has returned.
    const std::string& output() const { return output_; }

  private:
    [[noreturn]] static void execChild(const std::vector<std::string>& argv,
                                       const ChildLimits& limits, int writeEnd) {
        if (::dup2(writeEnd, 1) < 0 || ::dup2(writeEnd, 2) < 0) ::_exit(120);
        if (limits.fileSizeBytes) {
            const rlimit limit{*limits.fileSizeBytes, *limits.fileSizeBytes};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
        }
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(122);
        std::vector<char*> raw;
        for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(123);
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string output_;
    std::thread drain_;
};

// Polls until `ready` holds or `limit` passes; whether it held.
template <class Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace reliabilitytest
