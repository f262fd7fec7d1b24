// QuitSignals — turns SIGTERM, SIGINT and SIGHUP into a clean quit, and a file-size limit into a
// failed write instead of a kill.
//
//   platform::QuitSignals signals;                    // for the life of the game, before the
//   window engine.AddSubsystem<platform::QuitOnSignal>();    // asks the engine to quit at the next
//   frame
//
// While a QuitSignals lives, each of the three signals only records its number; QuitOnSignal
// turns that into Engine::RequestQuit("signal SIGTERM"), so the frame ends, the progress is
// flushed, the window and audio close and the game exits with status 0 as after any requested
// quit. The handlers are one-shot: a second signal of the same kind has its default effect, so a
// game that hangs while quitting can still be stopped with another Ctrl-C.
//
// IgnoreFileSizeSignal(), called once at the top of main, ignores SIGXFSZ for the whole process:
// a write past the file-size limit (ulimit -f) then fails with EFBIG like a full disk, and the
// writer's own error handling (the atomic write removes its temporary file) takes over. It stays
// ignored to the very end, since stdio flushes its buffers after main returns.
//
// Installed before SDL starts, these handlers also keep SDL from installing its own (it leaves
// signals alone that already have a handler). The destructor puts back what was there before.
#pragma once

#include <csignal>
#include <string>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"

namespace platform {

class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The number of the first quit signal received, or 0.
    static int received() { return received_; }
    // "SIGTERM", "SIGINT", "SIGHUP" (or "signal <n>").
    static std::string NameOf(int signalNumber);

    static void ResetClassState() { received_ = 0; }
    LR_CLASS_STATE(QuitSignals);

  private:
    static void OnSignal(int signalNumber);
    static inline volatile std::sig_atomic_t received_ = 0;

    static constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction previous_[3] = {};
};

void IgnoreFileSizeSignal();

// Requests the engine's quit once a quit signal has arrived.
class QuitOnSignal final : public engine::Subsystem {
  public:
    void OnInput(engine::InputState& input) override;
};

}  // namespace platform
