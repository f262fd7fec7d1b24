// Glyphs — the painters of the white button glyphs of media::Picture (Pic::Glyph*): play, back,
// settings cog, sound on and off, store bag, trophy, home and runner.
//
//     const Color c = PaintGlyph(Pic::GlyphGear, x, y, px);   // x, y in -1..1, y up
//
// Each is a white shape with a faint dark edge, so it reads on any button colour; the button it
// sits on gives the colour. Pictures.cpp (the only file that includes this) paints them into
// textures like every other picture. A picture that is not a glyph paints clear.
#pragma once

#include <algorithm>
#include <cmath>

#include "scenes/media/Pictures.h"
#include "scenes/media/detail/PaintShapes.h"

namespace media::detail {

// Distance to a ring of radius r and half thickness t, kept only where `keep` is negative.
inline float Arc(float x, float y, float cx, float cy, float r, float t, float keep) {
    return std::max(std::abs(Circle(x, y, cx, cy, r)) - t, keep);
}

// A loudspeaker facing right: a small box and a cone widening from it.
inline float Speaker(float x, float y) {
    const float box = Box(x, y, -0.45f, 0, 0.14f, 0.2f, 0.03f);
    const float cone = Triangle(x, y, {-0.5f, 0.f, -0.02f, -0.52f, -0.02f, 0.52f});
    return std::min(box, cone);
}

inline float Distance(Pic pic, float x, float y) {
    switch (pic) {
        case Pic::GlyphPlay:
            return Triangle(x, y, {-0.42f, -0.62f, 0.66f, 0.f, -0.42f, 0.62f}) - 0.04f;
        case Pic::GlyphBack: {
            const float head = Triangle(x, y, {-0.72f, 0.f, -0.1f, -0.58f, -0.1f, 0.58f});
            return std::min(head, Box(x, y, 0.22f, 0, 0.42f, 0.17f, 0.06f));
        }
        case Pic::GlyphGear: {
            // Eight teeth round a wheel with a hole.
            const float a = std::atan2(y, x);
            const float tooth = std::clamp(std::cos(8.f * a) * 3.f, -1.f, 1.f);  // -1 .. 1
            const float rim = std::hypot(x, y) - (0.6f + 0.13f * tooth);
            return std::max(rim * 0.8f, -Circle(x, y, 0, 0, 0.24f));
        }
        case Pic::GlyphSound: {
            float d = Speaker(x, y);
            d = std::min(d, Arc(x, y, -0.05f, 0, 0.34f, 0.06f, -x + 0.05f));
            return std::min(d, Arc(x, y, -0.05f, 0, 0.62f, 0.07f, -x + 0.08f));
        }
        case Pic::GlyphMute: {
            const float cross = std::min(Segment(x, y, 0.22f, -0.28f, 0.72f, 0.28f),
                                         Segment(x, y, 0.22f, 0.28f, 0.72f, -0.28f)) -
                                0.08f;
            return std::min(Speaker(x, y), cross);
        }
        case Pic::GlyphBag: {
            const float body = Box(x, y, 0, -0.22f, 0.58f, 0.5f, 0.1f);
            const float handle = Arc(x, y, 0, 0.28f, 0.3f, 0.07f, -(y - 0.28f));
            return std::min(body, handle);
        }
        case Pic::GlyphTrophy: {
            // A cup: a half disc under a rim, two handles, a stem and a foot.
            const float cup = std::max(Circle(x, y, 0, 0.36f, 0.5f), y - 0.36f);
            const float rim = Box(x, y, 0, 0.4f, 0.56f, 0.08f, 0.03f);
            const float handles = std::min(Arc(x, y, -0.5f, 0.18f, 0.2f, 0.06f, x + 0.5f),
                                           Arc(x, y, 0.5f, 0.18f, 0.2f, 0.06f, -(x - 0.5f)));
            const float stem = Box(x, y, 0, -0.36f, 0.08f, 0.2f);
            const float foot = Box(x, y, 0, -0.64f, 0.34f, 0.09f, 0.03f);
            return std::min({cup, rim, handles, stem, foot});
        }
        case Pic::GlyphHome: {
            const float roof = Triangle(x, y, {-0.72f, 0.02f, 0.72f, 0.02f, 0.f, 0.7f});
            float body = Box(x, y, 0, -0.32f, 0.48f, 0.36f);
            body = std::max(body, -Box(x, y, 0, -0.44f, 0.14f, 0.25f));  // the door
            return std::min(roof, body);
        }
        case Pic::GlyphRunner: {
            const float head = Circle(x, y, 0, 0.36f, 0.3f);
            const float shoulders = std::max(Circle(x, y, 0, -0.62f, 0.6f), -(y + 0.72f));
            return std::min(head, shoulders);
        }
        default:
            return 1e9f;
    }
}

inline engine::Color PaintGlyph(Pic pic, float x, float y, float px) {
    const float d = Distance(pic, x, y);
    if (d > 1.f) return Color::Clear();
    const Color edge{0.05f, 0.08f, 0.2f, 0.35f};
    return Over(WithAlpha(Color::White(), Cover(d * px)), WithAlpha(edge, Cover((d - 0.05f) * px)));
}

}  // namespace media::detail
