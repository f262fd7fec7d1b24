// GlShadowMap — the sun's depth map and the depth-only pass that draws it (private to the GL back
// end).
//
//     GlShadowMap map;
//     map.Init(error);                                   // the depth program; context current
//     map.Draw(frame, frame.shadow, instanceVbo, meshFor);  // before the cameras' passes
//     glBindTexture(GL_TEXTURE_2D, map.texture());       // read by the shadowed mesh program
//     map.Release();                                     // with the context current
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
    void Release();

    // Draws the casters of `shadow` (its batches of `frame`) into the map, made or resized to the
    // pass's size. Leaves its framebuffer bound and depth clamping and offset off.
    void Draw(const FrameData& frame, const ShadowPass& shadow, unsigned instanceVbo,
              const MeshLookup& meshFor);
    unsigned texture() const { return depth_; }

  private:
    void EnsureSize(int width, int height);

    unsigned program_ = 0, fbo_ = 0, depth_ = 0;
    int viewProj_ = -1;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
