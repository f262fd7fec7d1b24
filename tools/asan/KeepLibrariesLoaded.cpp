// Address-sanitizer builds only: shared libraries stay loaded until the process ends.
//
// The GL driver and D-Bus libraries are loaded and unloaded at run time. Their allocations that
// live until exit are reported by LeakSanitizer, and once a library is unloaded its frames read
// "<unknown module>", which no suppression can name. Keeping every library loaded lets
// tools/asan/lsan.supp suppress exactly those libraries, so a leak of the game's own still fails.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}
