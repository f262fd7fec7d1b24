// GlFirstDrawProbe — a debug switch of the GL back end (private to the render module): with
// LR_GL_FIRST_DRAWS=1 in the environment, the first draw of each drawing state is timed between two
// glFinish calls and logged with the frame's number, so that a frame that compiled a state the
// warm-up (GlWarmUp.h) does not know can be traced to that state. Off, it costs one test per draw.
#pragma once

#include <epoxy/gl.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/detail/GlWarmUp.h"

namespace engine {

class GlFirstDrawProbe {
  public:
    GlFirstDrawProbe() {
        const char* v = std::getenv("LR_GL_FIRST_DRAWS");
        on_ = v && v[0] == '1';
    }
    bool on() const { return on_; }

    // Before a draw: true (with the pipeline drained) when this state is drawn for the first time.
    bool Before(const WarmState& s, bool cull, bool target) {
        key_ = Key(s, cull, target);
        if (!seen_.insert(key_).second) return false;
        glFinish();
        start_ = std::chrono::steady_clock::now();
        return true;
    }
    // After the draw Before() returned true for.
    void After(std::uint64_t frame) {
        glFinish();
        const std::chrono::duration<double, std::milli> ms =
            std::chrono::steady_clock::now() - start_;
        Debug::Log("GL first draw: frame ", frame, ", ", key_, ", ", ms.count(), " ms");
    }

  private:
    static std::string Key(const WarmState& s, bool cull, bool target) {
        const WarmSampling& m = s.sampling;
        // In WarmProgram's order.
        static constexpr const char* kPrograms[] = {"overlay",      "mesh",  "shadowed mesh",
                                                    "shadow depth", "water", "shadowed water"};
        return std::string(kPrograms[static_cast<int>(s.program)]) + " blend " +
               std::to_string(int(s.blend)) +
               (m.filter == FilterMode::Bilinear ? " linear" : " point") +
               (m.wrap == TextureWrapMode::Repeat ? " repeat" : " clamp") +
               (m.mips ? " mips" : "") + (m.powerOfTwoWidth ? " 2^n-wide" : "") +
               (m.powerOfTwoHeight ? " 2^n-high" : "") + (m.anisotropic ? " anisotropic" : "") +
               (cull ? " culled" : "") + (target ? " into a target" : "");
    }

    bool on_ = false;
    std::unordered_set<std::string> seen_;
    std::string key_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
