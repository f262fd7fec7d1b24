// SessionBusLookup — keeps the window system's start from forking the game to look for a desktop
// session bus that cannot be found (private to SdlWindow).
//
//     {
//         const SessionBusLookup lookup;             // before anything else starts threads
//         SDL_InitSubSystem(SDL_INIT_VIDEO);         // its D-Bus client asks for the session bus
//     }
//
// SDL's video start connects to the desktop's session bus (for the screen saver and input
// methods). Where the environment names no bus and the runtime folder holds none, libdbus forks
// the whole process to run `dbus-launch --autolaunch`. With no `dbus-launch` to run (a machine
// with no desktop session, a virtual display) that fork only fails, and costs the game dearly: it
// copies the page tables of a process tens of megabytes large, and every page written before it
// is copied once more at its next write. In exactly that case the lookup names an address that
// libdbus rejects at once ("disabled:"), for the time of the video start, and puts the
// environment back after it; wherever a bus can be found or launched nothing is changed.
//
// The environment is changed on the calling thread: use it while no other thread reads it.
#pragma once

#include <string>

namespace engine {

class SessionBusLookup {
  public:
    SessionBusLookup();
    ~SessionBusLookup();
    SessionBusLookup(const SessionBusLookup&) = delete;
    SessionBusLookup& operator=(const SessionBusLookup&) = delete;

    // Whether libdbus could only fail to find a session bus: no address in the environment
    // (`address`, DBUS_SESSION_BUS_ADDRESS), no socket "bus" in `runtimeDir` (XDG_RUNTIME_DIR),
    // and no executable "dbus-launch" on `path` (PATH). Null stands for an unset variable.
    static bool CannotBeFound(const char* address, const char* runtimeDir, const char* path);

  private:
    bool set_ = false;
};

}  // namespace engine
