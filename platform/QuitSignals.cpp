/*
 * Records the first quit signal in a static variable and leaves the quitting to the engine's input
 * step. The constructor swaps in OnSignal and keeps the earlier actions in previous_, index for
 * index with kQuitSignals, for the destructor to put back.
 */
#include "platform/QuitSignals.h"

namespace platform {

QuitSignals::QuitSignals() {
    struct sigaction quit = {};
    quit.sa_handler = &QuitSignals::OnSignal;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = SA_RESETHAND;  // a second signal has its default effect
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i)
        ::sigaction(kQuitSignals[i], &quit, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i)
        ::sigaction(kQuitSignals[i], &previous_[i], nullptr);
}

void IgnoreFileSizeSignal() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

void QuitSignals::OnSignal(int signalNumber) {
    // A handler may interrupt other code at an arbitrary point, so it only stores a sig_atomic_t;
    // SIGINT followed by SIGTERM leaves SIGINT recorded.
    if (received_ == 0) received_ = signalNumber;
}

std::string QuitSignals::NameOf(int signalNumber) {
    switch (signalNumber) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signalNumber);
    }
}

void QuitOnSignal::OnInput(engine::InputState&) {
    // received_ is not cleared here, so the request is repeated at each later call.
    if (const int signalNumber = QuitSignals::received())
        engine::Engine::current().RequestQuit("signal " + QuitSignals::NameOf(signalNumber));
}

}  // namespace platform
