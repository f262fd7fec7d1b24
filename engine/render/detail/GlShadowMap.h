// GlShadowMap — the sun's depth map and the depth-only pass that draws it (private to the GL back
// end).
//
//     GlShadowMap map;
//     map.Init(error);                                   // the depth program; context current
//     map.Draw(frame, frame.shadow, instanceVbo, meshFor);  // before the cameras' passes
//     glBindTexture(GL_TEXTURE_2D, map.texture()   );  // read by the shadowed mesh program
//     map.Release();                                     // with the context current
//
// The map is drawn again only when its key changed (ShadowPass::key: the light's box moved, or
// a caster came, went or moved), and in two copies: a frame reads the copy drawn in an earlier
// frame (with that frame's box) while it draws the other. A software rasteriser draws each target
// of a frame as a pass of its own and makes the frame wait for the one before it, so a map drawn
// every frame would cost the frame its overlap with the game (about 8 ms at 1280 x 720); kept, a
// frame costs one lookup more per pixel. A change shows one frame late; the very first copy is
// read in the frame that draws it.
//
// The map is a 16-bit depth texture sampled with hardware comparison and bilinear filtering, so
// each lookup blends four compared texels (a soft edge for one tap); outside the map it reads as
// lit. The pass draws the casters' front faces with a slope-scaled depth offset, clamping casters
// nearer to the light than the box to its near plane so that they still cast.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class GlShadowMap {
  public:
    struct MeshArrays {
        unsigned vao = 0;
        int indexCount = 0;
    };
    using MeshLookup = std::function<MeshArrays(const Mesh&)>;

    bool Init(std::string& error);
    unsigned program() const { return program_; }  // the depth-only program
    void Release();

    // Draws the casters of `shadow` (its batches of `frame`) when its key changed. Leaves the
    // map's framebuffer bound (when drawn) and depth clamping and offset off.
    void Draw(const FrameData& frame, const ShadowPass& shadow, unsigned instanceVbo,
              const MeshLookup& meshFor);
    // The map to read this frame, and its world -> map matrix.
    unsigned texture() const { return maps_[shown_].depth; }
    const Matrix4& toMap() const { return maps_[shown_].toMap; }
    // How often the map was drawn (for tests and benchmarks).
    std::uint64_t draws() const { return draws_; }

  private:
    struct Target {
        unsigned fbo = 0, depth = 0;
        Matrix4 toMap{1.f};
    };
    void EnsureSize(int width, int height);

    unsigned program_ = 0;
    Target maps_[2];
    int shown_ = -1, drawn_ = -1;  // the copy read now, the copy drawn this frame
    int viewProj_ = -1;
    bool baseInstance_ = false;  // as the back end's meshes are set up (glstate::HasBaseInstance)
    int width_ = 0, height_ = 0;
    std::uint64_t key_ = 0, draws_ = 0;
};

}  // namespace engine
