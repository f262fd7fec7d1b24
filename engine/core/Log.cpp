/*
 * Carries each log line from the router to every installed sink: stderr, a file or memory. The
 * router holds its mutex while the sinks write, so a sink's Write must not log or add or remove
 * sinks, which would lock that mutex again.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void StderrLogSink::Write(const LogLine& line) {
    if (line.level < threshold_) return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
}

// If the open fails, file_ stays null: ok() reports it and Write drops its lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogLine& line) {
    if (!file_) return;
    std::fprintf(file_, "[%s] %s\n", LevelName(line.level), line.text.c_str());
    // Flushed per line so that lines already logged survive a crash of the process.
    std::fflush(file_);
}

void MemoryLogSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> MemoryLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool MemoryLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

LogRouter& LogRouter::Get() {
    static LogRouter router;
    return router;
}

LogRouter::LogRouter() : stderr_(std::make_shared<StderrLogSink>(LogLevel::Warning)) {
    sinks_.push_back(stderr_);
}

void LogRouter::Add(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void LogRouter::Remove(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    std::erase(sinks_, sink);
}

// A sink's threshold is fixed when it is built, so the old sink is swapped for a new one; stderr_
// remembers which to remove.
void LogRouter::SetStderrThreshold(LogLevel level) {
    std::lock_guard lock(mutex_);
    std::erase(sinks_, stderr_);
    stderr_ = std::make_shared<StderrLogSink>(level);
    sinks_.push_back(stderr_);
}

void LogRouter::Write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    // One lock around the whole loop gives all sinks the same order of lines.
    std::lock_guard lock(mutex_);
    for (auto& sink : sinks_) sink->Write(line);
}

}  // namespace engine
