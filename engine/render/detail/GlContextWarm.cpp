/*
 * Walks the warm-up's state list with a cursor, drawing at most one state per step with the
 * window's matching program. The draws share one small target, made when first needed and freed
 * once the cursor reaches the end. The window's context must be current for a step.
 */
#include "engine/render/detail/GlContextWarm.h"

#include "engine/render/detail/GlWarmDraw.h"
#include "engine/render/detail/GlWarmUp.h"

namespace engine {

namespace {

GLuint ProgramFor(WarmProgram kind, const GlContextWarm::Programs& p) {
    switch (kind) {
        case WarmProgram::Overlay:
            return p.overlay;
        case WarmProgram::Mesh:
            return p.mesh;
        case WarmProgram::ShadowedMesh:
            return p.shadowed;
        case WarmProgram::ShadowDepth:
            return p.depth;
        case WarmProgram::Water:
            return p.water;
        case WarmProgram::ShadowedWater:
            return p.shadowedWater;
    }
    return 0;
}

// What a frame expects between frames (GlBackend's passes set the rest themselves).
void LeaveStateAsFramesExpect() {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

// Defined here, where GlWarmDraw.h is included, because the header only forward-declares the
// target type that unique_ptr must delete.
GlContextWarm::GlContextWarm() = default;
GlContextWarm::~GlContextWarm() = default;

void GlContextWarm::Abandon() {
    (void)target_.release();  // a few bytes: its names died with the context
    // Moving the cursor to the end makes done() true, so a later Step() draws nothing.
    next_ = GlWarmUp::States().size();
}

bool GlContextWarm::done() const {
    return next_ >= GlWarmUp::States().size();
}

void GlContextWarm::Step(const Programs& programs) {
    const auto states = GlWarmUp::States();
    while (next_ < states.size()) {
        const WarmState& state = states[next_++];
        const GLuint program = ProgramFor(state.program, programs);
        // The cursor has already moved on, so a state skipped for a zero program is not retried.
        // With programs 0, 0, 5 next in line, one call passes two states and draws the third.
        if (!program) continue;
        if (!target_) target_ = std::make_unique<warmdraw::TinyTarget>();
        glBindFramebuffer(GL_FRAMEBUFFER, target_->fbo);
        glViewport(0, 0, 4, 4);
        warmdraw::DrawState(state, program, target_->fbo);
        LeaveStateAsFramesExpect();
        break;
    }
    if (done()) target_.reset();
}

}  // namespace engine
