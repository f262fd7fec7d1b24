// ClipSpace — the one place where the engine's left-handed space meets GL's clip space.
//
// The engine's space is x right, y up, z forward. GL's normalised device space is x right, y up and
// depth growing into the screen, which is the same handedness; so the view matrix is the plain
// inverse of the camera's pose and the projection is a left-handed one (camera looking along +z).
// No z flip happens anywhere else, and every consumer (the GL back end, ScreenPointToRay,
// WorldToScreenPoint) goes through these functions. Front faces are clockwise on screen.
#pragma once

#include "engine/core/Math.h"

namespace engine::clipspace {

// World -> view space of a camera at `position` with `rotation` (scale ignored).
Matrix4 View(const Vector3& position, const Quaternion& rotation);
// View space -> GL clip space; depth -1 at `nearPlane`, +1 at `farPlane`.
Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
// Pixels with y up from the bottom edge -> clip space of a viewport of that size.
Matrix4 ScreenPixels(float width, float height);

}  // namespace engine::clipspace
