/*
 * Runs a desktop file chooser as a child process and hands the chosen path to a callback. Pick
 * finds the program on PATH, spawns it with its standard output on a pipe, and stores the process
 * id, the pipe's read end and the callback; Poll then gathers output without blocking until the
 * process has exited. A positive pid_ marks a pick in progress. Normal end and destruction both go
 * through finish, which resets this state before answering.
 */
#include "platform/GalleryPicker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {
namespace {

// Walks PATH in order and returns the first executable match. For /opt/bin::/usr/bin it tries
// /opt/bin, skips the empty entry, which a shell would read as the current folder, then tries
// /usr/bin.
std::optional<std::string> FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

class ProcessPicker final : public GalleryPicker {
  public:
    ~ProcessPicker() override {
        answer_ = nullptr;  // the owner is going away: nobody to answer
        finish(false);
    }

    bool available() const override {
        return FindProgram("zenity").has_value() || FindProgram("kdialog").has_value();
    }

    void Pick(const std::string& title, const std::string& mimeType, Answer answer) override {
        if (pid_ > 0) return;
        std::vector<std::string> args;
        if (auto zenity = FindProgram("zenity")) {
            // Here mimeType is only label text and the patterns do the filtering; the kdialog call
            // below passes mimeType as the filter itself.
            args = {*zenity, "--file-selection", "--title=" + title,
                    "--file-filter=PNG images (" + mimeType + ") | *.png *.PNG"};
        } else if (auto kdialog = FindProgram("kdialog")) {
            args = {*kdialog, "--title", title, "--getopenfilename", ".", mimeType};
        } else {
            engine::Debug::LogWarning("No file chooser is installed (zenity or kdialog)");
            if (answer) answer(std::nullopt);
            return;
        }
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> argv;
        // argv only borrows the strings, so args must stay unchanged until posix_spawn returns.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            if (answer) answer(std::nullopt);
            return;
        }
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        pid_ = pid;
        out_ = fds[0];
        output_.clear();
        answer_ = std::move(answer);
    }

    void Poll() override {
        if (pid_ <= 0) return;
        char buf[4096];
        // Draining during the run keeps the chooser from blocking on a full pipe, which would stop
        // it from exiting.
        for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;) output_.append(buf, size_t(n));
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return;
        // The process is already reaped; clearing the id keeps finish from signalling a number the
        // system may have reused.
        pid_ = -1;
        // Picks up what the chooser wrote between the read above and its exit.
        for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;) output_.append(buf, size_t(n));
        const bool chosen = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        finish(chosen);
    }

  private:
    void finish(bool chosen) {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (out_ >= 0) ::close(out_);
        out_ = -1;
        while (!output_.empty() && (output_.back() == '\n' || output_.back() == '\r'))
            output_.pop_back();
        // Taken out of the member first, so the callback can start a new Pick.
        auto answer = std::exchange(answer_, nullptr);
        if (answer) answer(chosen && !output_.empty() ? std::optional(output_) : std::nullopt);
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    Answer answer_;
};

}  // namespace

std::unique_ptr<GalleryPicker> MakeDesktopGalleryPicker() {
    return std::make_unique<ProcessPicker>();
}

}  // namespace platform
