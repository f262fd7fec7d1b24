#include "engine/render/detail/CacheWriterLift.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {

bool CacheWriterLift::IsCacheWriter(std::string_view name) {
    // Linux keeps 15 characters of a thread's name; Mesa names them "<program>:disk$<n>", cut to
    // fit, so the program's part may be short but "disk$" stays.
    return name.find("disk$") != std::string_view::npos;
}

#ifdef __linux__

namespace {

std::string ThreadName(int tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

CacheWriterLift::CacheWriterLift() {
    const int self = static_cast<int>(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(self));
    if (errno != 0) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        const std::string id = entry.path().filename().string();
        int tid = 0;
        if (std::from_chars(id.data(), id.data() + id.size(), tid).ec != std::errc{}) continue;
        if (tid == self || !IsCacheWriter(ThreadName(tid))) continue;
        Saved s{tid, ::sched_getscheduler(tid), 0};
        errno = 0;
        s.nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (s.policy < 0 || errno != 0) continue;
        if (s.policy == SCHED_OTHER && s.nice <= nice) continue;  // not below the caller
        const sched_param normal{};
        if (::sched_setscheduler(tid, SCHED_OTHER, &normal) != 0) continue;
        if (::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0) {
            const sched_param old{};
            (void)::sched_setscheduler(tid, s.policy, &old);  // not allowed: leave it as it was
            continue;
        }
        saved_.push_back(s);
    }
}

CacheWriterLift::~CacheWriterLift() {
    for (const Saved& s : saved_) {
        // A writer whose screen has gone ended with it; its number may name another thread now.
        if (!IsCacheWriter(ThreadName(s.tid))) continue;
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(s.tid), s.nice);
        const sched_param old{};
        (void)::sched_setscheduler(s.tid, s.policy, &old);
    }
}

#else

CacheWriterLift::CacheWriterLift() = default;
CacheWriterLift::~CacheWriterLift() = default;

#endif

}  // namespace engine
