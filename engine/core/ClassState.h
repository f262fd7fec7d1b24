// ClassState — one reset for every class-level (static) field of the game.
//
// Game classes keep some state at class level (the live runner, the pause flag, the chosen
// character ...). A process that plays more than one session from scratch (tests, benchmarks, a
// replay after a run) must put all of it back to its start values. Each class that has such
// fields declares, right beside them, a static `ResetClassState()` that restores every one of
// them, and registers it once with `LR_CLASS_STATE`:
//
//     class PlyerMStright : public BasePlayerForMulti {
//       public:
//         static inline bool boosterEnabled = false;
//         static inline int inuputNumber = 0;
//         static void ResetClassState() { boosterEnabled = false; inuputNumber = 0; }
//         LR_CLASS_STATE(PlyerMStright);
//         ...
//
// `engine::ResetAllClassState()` then runs every registered reset, in registration order. A new
// field is reset where it is declared; no list elsewhere has to remember it (the house check in
// the test suite fails on a class-level field that its class's reset leaves out).
//
// Registration happens during static initialisation (an inline static member of each class), so
// it costs nothing per frame and needs no call from the class's users.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct ClassStateReset {
    std::string_view owner;  // the class name, for diagnostics
    void (*reset)();
};

// Every registered reset. A function-local static, so registration from any translation unit's
// static initialisation finds it constructed.
inline std::vector<ClassStateReset>& ClassStateRegistry() {
    static std::vector<ClassStateReset> registry;
    return registry;
}

// Registers one class's reset; the constructor of the marker member LR_CLASS_STATE declares.
struct ClassStateEntry {
    ClassStateEntry(std::string_view owner, void (*reset)()) {
        ClassStateRegistry().push_back({owner, reset});
    }
};

// Puts every class-level field of every registered class back to its start value.
inline void ResetAllClassState() {
    for (const ClassStateReset& entry : ClassStateRegistry()) entry.reset();
}

}  // namespace engine

// Inside a class body, after its `static void ResetClassState()` declaration.
#define LR_CLASS_STATE(Class)                                        \
    static inline const ::engine::ClassStateEntry classStateEntry_ { \
#Class, &Class::ResetClassState                              \
    }
