// Log — the debug log of the game and the engine.
//
// Usage: Debug::Log("text"), Debug::LogWarning(...), Debug::LogError(...). Each call takes any
// number of streamable arguments and joins them. Lines go to every installed sink; by default a
// stderr sink prints warnings and errors (and plain lines when verbose). Tests install a
// MemoryLogSink and read back what was logged. The log never throws and never blocks on anything
// but its sinks.
#pragma once

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Prints to stderr lines at or above a threshold.
class StderrLogSink final : public LogSink {
  public:
    explicit StderrLogSink(LogLevel threshold) : threshold_(threshold) {}
    void Write(const LogLine& line) override;

  private:
    LogLevel threshold_;
};

// Appends every line to a file (the --log flag).
class FileLogSink final : public LogSink {
  public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool ok() const { return file_ != nullptr; }
    void Write(const LogLine& line) override;

  private:
    std::FILE* file_ = nullptr;
};

// Keeps lines in memory; tests read them.
class MemoryLogSink final : public LogSink {
  public:
    void Write(const LogLine& line) override;
    std::vector<LogLine> lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// The process-wide router. Like stderr itself it is one per process; sinks are added and removed by
// the executable and by tests. Thread-safe, since worker threads (HTTP, auth) may log.
class LogRouter {
  public:
    static LogRouter& Get();
    void Add(std::shared_ptr<LogSink> sink);
    void Remove(const std::shared_ptr<LogSink>& sink);
    void SetStderrThreshold(LogLevel level);
    void Write(LogLevel level, std::string text);

  private:
    LogRouter();
    std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::shared_ptr<StderrLogSink> stderr_;
};

// RAII: installs a memory sink for the lifetime of the object (tests).
class ScopedMemoryLog {
  public:
    ScopedMemoryLog() : sink_(std::make_shared<MemoryLogSink>()) { LogRouter::Get().Add(sink_); }
    ~ScopedMemoryLog() { LogRouter::Get().Remove(sink_); }
    ScopedMemoryLog(const ScopedMemoryLog&) = delete;
    ScopedMemoryLog& operator=(const ScopedMemoryLog&) = delete;
    MemoryLogSink& operator*() { return *sink_; }
    MemoryLogSink* operator->() { return sink_.get(); }

  private:
    std::shared_ptr<MemoryLogSink> sink_;
};

namespace detail {
template <class... Args>
std::string JoinLogArgs(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
}  // namespace detail

struct Debug {
    template <class... Args>
    static void Log(const Args&... args) {
        LogRouter::Get().Write(LogLevel::Info, detail::JoinLogArgs(args...));
    }
    template <class... Args>
    static void LogWarning(const Args&... args) {
        LogRouter::Get().Write(LogLevel::Warning, detail::JoinLogArgs(args...));
    }
    template <class... Args>
    static void LogError(const Args&... args) {
        LogRouter::Get().Write(LogLevel::Error, detail::JoinLogArgs(args...));
    }
};

}  // namespace engine
