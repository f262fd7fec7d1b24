// SessionBusLookup — keeps the window system's start from forking the game to look for a desktop
// session bus that cannot be found (private to SdlWindow).
//
//     SessionBusLookup::SkipWhereNoneCanBeFound();   // before other threads read the environment
//     SDL_InitSubSystem(SDL_INIT_VIDEO);              // its D-Bus client asks for the bus
//
// SDL's video start connects to the desktop's session bus (for the screen saver and input
// methods). Where the environment names no bus and the runtime folder holds none, libdbus forks
// the whole process to run `dbus-launch --autolaunch`. With no `dbus-launch` to run (a machine
// with no desktop session, a virtual display) that fork only fails, and costs the game dearly: it
// copies the page tables of a process tens of megabytes large, and every page written before it
// is copied once more at its next write. In exactly that case the lookup names an address that
// libdbus rejects at once ("disabled:"); wherever a bus can be found or launched nothing is
// changed. The variable stays set: a program the game starts (a browser for a link) could find
// no bus there either, and now fails at once instead of trying the same launch. Setting it must
// come before other threads read the environment (the GL warm-up's workers do).
#pragma once

namespace engine {

class SessionBusLookup {
  public:
    // Names the rejected address where CannotBeFound() holds; true when it did.
    static bool SkipWhereNoneCanBeFound();

    // Whether libdbus could only fail to find a session bus: no address in the environment
    // (`address`, DBUS_SESSION_BUS_ADDRESS), no socket "bus" in `runtimeDir` (XDG_RUNTIME_DIR),
    // and no executable "dbus-launch" on `path` (PATH). Null stands for an unset variable.
    static bool CannotBeFound(const char* address, const char* runtimeDir, const char* path);
};

}  // namespace engine
