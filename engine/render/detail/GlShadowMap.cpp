/*
 * Renders casters' depth into one of two textures and hands the other to the frame's later passes.
 * Init must succeed before Draw, which sizes the textures, promotes the copy drawn last time, and
 * then either returns on an unchanged key or redraws. The indices shown_ and drawn_ carry the
 * hand-over from one call to the next, and -1 means no such copy. Each copy keeps the matrix it
 * was drawn with, so depth and lookup stay matched.
 */
#include "engine/render/detail/GlShadowMap.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/GlStates.h"

namespace engine {

bool GlShadowMap::Init(std::string& error) {
    program_ = glstate::LinkProgram(glsl::kDepthVertex, glsl::kDepthFragment, error);
    if (!program_) return false;
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    baseInstance_ = glstate::HasBaseInstance();
    return true;
}

// Clearing each Target and the size makes a second call harmless and lets a later Draw build
// everything anew through EnsureSize.
void GlShadowMap::Release() {
    if (program_) glDeleteProgram(program_);
    for (Target& t : maps_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteTextures(1, &t.depth);
        t = {};
    }
    program_ = 0;
    width_ = height_ = 0;
}

void GlShadowMap::EnsureSize(int width, int height) {
    // The first texture stands for both, since the loop below creates them together.
    if (maps_[0].depth && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // New storage has undefined contents, so neither copy may be read; shown_ at -1 also makes
    // Draw ignore a matching key.
    shown_ = drawn_ = -1;
    {
        for (Target& t : maps_) {
            if (!t.depth) {
                glGenTextures(1, &t.depth);
                glGenFramebuffers(1, &t.fbo);
            }
            glBindTexture(GL_TEXTURE_2D, t.depth);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
            glstate::ApplyShadowSampling();
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
            // There is no colour attachment, so the draw and read buffers must be none for the
            // framebuffer to be complete. Both settings belong to this framebuffer alone.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Debug::LogError("GL: the shadow map of ", width, "x", height, " is incomplete");
        }
    }
}

// Trace: the first call draws copy 0 and shows it at once. A new key on the next call draws copy 1
// while 0 stays shown; the call after that shows 1, and another new key would then draw into 0.
// Viewport, scissor and blend state are not restored, so later passes must set their own.
void GlShadowMap::Draw(const FrameData& frame, const ShadowPass& shadow, unsigned instanceVbo,
                       const MeshLookup& meshFor) {
    EnsureSize(shadow.mapWidth, shadow.mapHeight);
    // What an earlier frame drew is shown now: its drawing has had a frame's time to finish.
    if (drawn_ >= 0) {
        shown_ = drawn_;
        drawn_ = -1;
    }
    if (shown_ >= 0 && shadow.key == key_) return;
    key_ = shadow.key;
    ++draws_;
    // Into the copy not shown; with none shown yet, into the one shown from this frame on.
    const int into = shown_ < 0 ? 0 : 1 - shown_;
    (shown_ < 0 ? shown_ : drawn_) = into;
    Target& t = maps_[into];
    t.toMap = shadow.toMap;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // glClear obeys both the scissor and the depth mask, so these are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width_, height_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // With no casters the cleared map is still a valid result for this key.
    if (shadow.batchCount == 0) return;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &shadow.viewProjection[0][0]);
    glstate::ApplyShadowCasting(true);
    for (std::uint32_t i = 0; i < shadow.batchCount; ++i) {
        // Batches are a range of the frame's list: firstBatch 5 with batchCount 3 draws 5, 6 and
        // 7.
        const DrawBatch& b = frame.batches[shadow.firstBatch + i];
        const MeshArrays m = meshFor(*b.mesh);  // may upload, rebinding the vertex array
        glBindVertexArray(m.vao);
        glstate::DrawInstances(m.indexCount, b.firstInstance, b.instanceCount, instanceVbo,
                               baseInstance_);
    }
    glstate::ApplyShadowCasting(false);
}

}  // namespace engine
