// FrameTimes — what each shown frame cost, written to a file and read back for study.
//
//     engine::FrameTimeLog log;
//     if (!log.Open("build/ft.txt", error)) { /* error says why */ }
//     log.Add({.workMs = 6.2, .cpuMs = 4.1, .intervalMs = 16.7});   // once per frame
//     if (!log.Close(error)) { /* a write failed: error says why */ }
//
//     std::vector<engine::FrameTime> frames;
//     engine::ReadFrameTimes(fileText, frames, error);
//
// Per frame: `workMs` is the wall time from the start of the frame to the end of its present (the
// budget a frame must keep; work after the present, such as a scene load at the frame's end,
// shows in the next frame's interval), `cpuMs` the main thread's CPU time in that stretch (far
// below the wall time when the thread waited: for the GL driver's threads, or for a machine too
// busy to run it), `intervalMs` the time from the previous frame's present to this one's (what a
// player sees; the first frame's counts from the start of the loop).
//
// The file is text, so a shell or a spreadsheet reads it too: a "#" line naming the columns, then
// one line per frame, "work cpu interval" in milliseconds with three decimals. Lines go out
// through a buffer, so a frame pays a copy into memory, not a write.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FrameTime {
    double workMs = 0;
    double cpuMs = 0;
    double intervalMs = 0;
};

class FrameTimeLog {
  public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Creates (or empties) the file and writes the column line; false with `error` set when the
    // file cannot be made.
    bool Open(const std::string& path, std::string& error);
    bool open() const { return file_ != nullptr; }
    void Add(const FrameTime& frame);
    std::size_t count() const { return count_; }
    // Writes what is buffered and closes the file; false with `error` set when any write failed
    // (a full disk), so a short file is never taken for a whole one.
    bool Close(std::string& error);

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    std::size_t count_ = 0;
    int writeErrno_ = 0;  // the first failed write's reason
};

// Reads a file's text as FrameTimeLog writes it. Blank and "#" lines are skipped; any other line
// must hold three numbers, else the result is false with `error` naming the line.
bool ReadFrameTimes(std::string_view text, std::vector<FrameTime>& out, std::string& error);

}  // namespace engine
