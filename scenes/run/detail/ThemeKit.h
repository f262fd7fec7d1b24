// ThemeKit — what the theme makers share: the primitive names, the hazard frame, the spacing of
// props along the road, and the makers themselves (Themes.cpp puts them in the book).
#pragma once

#include "scenes/run/Build.h"
#include "scenes/run/SegmentLayout.h"
#include "scenes/run/ThemeStyle.h"

namespace scenes::run::detail {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

inline constexpr PrimitiveType kCube = PrimitiveType::Cube;
inline constexpr PrimitiveType kSphere = PrimitiveType::Sphere;
inline constexpr PrimitiveType kCylinder = PrimitiveType::Cylinder;
inline constexpr PrimitiveType kCapsule = PrimitiveType::Capsule;

// Two posts at the ends of a bar, the usual frame of a roll-under hazard.
inline void Posts(GameObject* h, float width, float height, const MaterialPtr& m,
                  float thickness = 0.6f) {
    for (float s : {-1.f, 1.f})
        Shape(kCylinder, "Post", h, {s * (width * 0.5f + 0.2f), height * 0.5f, 0},
              {thickness, height * 0.5f, thickness}, m);
}

// Props at intervals along both sides of the road.
template <class Fn>
void AlongSides(float length, float spacing, float start, Fn&& place) {
    int i = 0;
    for (float z = start; z < length - 4.f; z += spacing, ++i)
        for (float side : {-1.f, 1.f}) place(side, z, i);
}

inline float SideX(float side, float offset) {
    return side * (kRoadHalfWidth + offset);
}

// The nine themes (ThemesLand.cpp: 1 to 5; ThemesNight.cpp: 6 to 9).
ThemeStyle City();
ThemeStyle Forest();
ThemeStyle Desert();
ThemeStyle Snow();
ThemeStyle Beach();
ThemeStyle Neon();
ThemeStyle Candy();
ThemeStyle WaterPark();
ThemeStyle Temple();

}  // namespace scenes::run::detail
