/*
 * Writes frame times as text, one line of three numbers per frame, and reads such text back.
 * FrameTimeLog buffers its lines and keeps the first write error in writeErrno_, so Add reports
 * nothing and the caller learns of a failure from Close. ReadFrameTimes works on text already in
 * memory and skips blank lines and those starting with '#', which covers the column header Open
 * writes.
 */
#include "engine/core/FrameTimes.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kColumns = "# work_ms cpu_ms interval_ms\n";

// Skips spaces and tabs, then parses one number; false when there is none.
bool NextNumber(const char*& p, const char* end, double& out) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars does not skip leading blanks itself, hence the loop above, and it ignores the
    // locale, so the decimal point is always '.'.
    const auto [next, ec] = std::from_chars(p, end, out);
    if (ec != std::errc() || next == p) return false;
    p = next;
    return true;
}

bool ParseLine(std::string_view line, FrameTime& out) {
    const char* p = line.data();
    const char* end = p + line.size();
    if (!NextNumber(p, end, out.workMs) || !NextNumber(p, end, out.cpuMs) ||
        !NextNumber(p, end, out.intervalMs))
        return false;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    // A fourth column makes the line invalid; a trailing '\r' is accepted, so text with CRLF line
    // ends can be read.
    return p == end;
}

}  // namespace

FrameTimeLog::~FrameTimeLog() {
    std::string ignored;
    Close(ignored);
}

bool FrameTimeLog::Open(const std::string& path, std::string& error) {
    Close(error);
    error.clear();
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    // A large buffer: at about 20 bytes a line, one write every few thousand frames.
    std::setvbuf(file_.get(), nullptr, _IOFBF, 1 << 16);
    path_ = path;
    count_ = 0;
    writeErrno_ = std::fputs(kColumns, file_.get()) < 0 ? (errno ? errno : EIO) : 0;
    return true;
}

void FrameTimeLog::Add(const FrameTime& f) {
    if (!file_) return;
    if (std::fprintf(file_.get(), "%.3f %.3f %.3f\n", f.workMs, f.cpuMs, f.intervalMs) < 0 &&
        writeErrno_ == 0)
        writeErrno_ = errno ? errno : EIO;
    ++count_;
}

bool FrameTimeLog::Close(std::string& error) {
    if (!file_) return true;
    // Cleared so that a stale errno from earlier code is not reported as the cause; EIO stands in
    // when a failing call sets none.
    errno = 0;
    if (std::fflush(file_.get()) != 0 && writeErrno_ == 0) writeErrno_ = errno ? errno : EIO;
    // release() empties file_ first, so its deleter cannot close the stream again and a second
    // Close returns true at once.
    if (std::fclose(file_.release()) != 0 && writeErrno_ == 0) writeErrno_ = errno ? errno : EIO;
    if (writeErrno_ == 0) return true;
    error = "the frame times in '" + path_ + "' are incomplete: " + std::strerror(writeErrno_);
    writeErrno_ = 0;
    return false;
}

bool ReadFrameTimes(std::string_view text, std::vector<FrameTime>& out, std::string& error) {
    out.clear();
    std::size_t lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        FrameTime f;
        if (!ParseLine(line, f)) {
            error = "line " + std::to_string(lineNo) + ": expected three numbers, found '" +
                    std::string(line.substr(0, 60)) + "'";
            // The frames read before the bad line stay in out.
            return false;
        }
        out.push_back(f);
    }
    return true;
}

}  // namespace engine
