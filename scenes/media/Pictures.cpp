/*
 * Turns a Pic value into a square texture and that texture into a sprite. Picture asks
 * PictureTexture, which for an empty slot lets PainterFor choose a painter and Paint run it once
 * for each pixel. Painters work with signed distances, negative inside a shape: min joins shapes,
 * max with a negated shape cuts a hole, and Cover turns the distance, scaled to pixels, into a
 * soft-edged alpha. The results stay in two static caches, each behind its own lock.
 */
#include "scenes/media/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "scenes/media/detail/Glyphs.h"
#include "scenes/media/detail/PaintShapes.h"

namespace media {

namespace {

using namespace detail;
constexpr int kSize = 128;

// Paints `painter(x, y)` for x, y in -1..1 (y up) into a kSize square; the painter returns a
// straight-alpha colour. `px` converts a distance in picture units into pixels.
using Painter = std::function<Color(float x, float y, float px)>;

std::shared_ptr<engine::Texture> Paint(const Painter& painter) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
    const float px = kSize * 0.5f;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            // Samples lie at pixel centres: with px = 64, i = 0 gives x = -0.992 and i = 127 gives
            // 0.992, so a picture is symmetric about 0. Row j = 0 has the lowest y, so the rows
            // are stored bottom first.
            const float x = (i + 0.5f) / px - 1.f, y = (j + 0.5f) / px - 1.f;
            const Color c = painter(x, y, px);
            const std::size_t at = static_cast<std::size_t>((j * kSize + i) * 4);
            // The clamp comes first because converting a float too large for a byte is undefined.
            // Adding 0.5 makes the truncation round to nearest: 0.5 becomes 128.
            rgba[at + 0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f + 0.5f);
            rgba[at + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f + 0.5f);
            rgba[at + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f + 0.5f);
            rgba[at + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255.f + 0.5f);
        }
    return engine::Texture::FromPixels(kSize, kSize, std::move(rgba));
}

// A filled shape with a darker rim and a light highlight on its upper half.
Color Badge(float d, float px, Color fill, float y) {
    // The rim is the whole shape in 60% of the fill colour. The fill is laid over it shrunk by
    // 0.07, which leaves a band of about 4.5 pixels, so `d` must be a distance in picture units,
    // not yet in pixels.
    const Color rim{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, 1};
    Color c = WithAlpha(rim, Cover(d * px));
    Color inner = fill;
    // The highlight grows from nothing at the middle to 18% white at the top, so no seam shows at
    // y = 0.
    if (y > 0.f) inner = Mix(fill, Color::White(), 0.18f * y);
    return Over(WithAlpha(inner, Cover((d + 0.07f) * px)), c);
}

// A round button face with a white glyph of distance `glyph`.
Color RoundButton(float x, float y, float px, Color face, float glyph) {
    const Color base = Badge(Circle(x, y, 0, 0, 0.94f), px, face, y);
    return Over(WithAlpha(Color::White(), Cover(glyph * px)), base);
}

Color PaintSpinner(float x, float y, float px) {
    const float r = std::hypot(x, y);
    const float ring = std::abs(r - 0.74f) - 0.16f;
    float angle = std::atan2(y, x) / (2 * kPi);  // -0.5..0.5
    // Moves the angle to 0..1, counter-clockwise from the right. A negative angle would make the
    // pow below return NaN, since 1.6 is not a whole number.
    if (angle < 0) angle += 1.f;
    // Half a turn gives 0.5^1.6 = 0.33, hence an alpha of 0.15 + 0.85 * 0.33 = 0.43.
    const float tail = std::pow(angle, 1.6f);  // bright head at the end of the turn
    const Color head{1.f, 0.86f, 0.25f, 1};
    const Color far{0.2f, 0.75f, 1.f, 1};
    return WithAlpha(Mix(far, head, tail), Cover(ring * px) * (0.15f + 0.85f * tail));
}

Color PaintKey(float x, float y, float px) {
    float d = Circle(x, y, -0.45f, 0.2f, 0.36f);
    // Cut before the shaft and teeth are joined, so the hole can only affect the bow.
    d = std::max(d, -Circle(x, y, -0.45f, 0.2f, 0.14f));  // the bow's hole
    d = std::min(d, Box(x, y, 0.25f, 0.2f, 0.5f, 0.1f));
    // The teeth reach up to y = 0.14 and 0.12, past the shaft's lower edge at 0.1, so they join it
    // without a gap.
    d = std::min(d, Box(x, y, 0.62f, -0.02f, 0.08f, 0.16f));
    d = std::min(d, Box(x, y, 0.38f, 0.f, 0.07f, 0.12f));
    return Badge(d, px, {1.f, 0.78f, 0.15f, 1}, y);
}

Color PaintShield(float x, float y, float px) {
    // A rounded top box meeting a downward point.
    const float top = Box(x, y, 0, 0.28f, 0.66f, 0.5f, 0.2f);
    // The triangle starts at y = 0.1, inside the box that reaches down to -0.22, and both are 0.66
    // wide to each side, so the two merge into one outline.
    const float point = Triangle(x, y, {-0.66f, 0.1f, 0.f, -0.92f, 0.66f, 0.1f});
    const float d = std::min(top, point);
    Color c = Badge(d, px, {0.25f, 0.62f, 1.f, 1}, y);
    const float cross =
        std::min(Box(x, y, 0, 0.08f, 0.08f, 0.5f), Box(x, y, 0, 0.28f, 0.38f, 0.08f));
    return Over(WithAlpha(Color::White(), 0.9f * Cover(cross * px)), c);
}

Color PaintBooster(float x, float y, float px) {
    // A flame: a circle below, a point above; an inner yellow core.
    const float outer = std::min(Circle(x, y, 0, -0.3f, 0.55f),
                                 Triangle(x, y, {-0.52f, -0.15f, 0.52f, -0.15f, 0.f, 0.95f}));
    const float inner = std::min(Circle(x, y, 0, -0.38f, 0.3f),
                                 Triangle(x, y, {-0.28f, -0.3f, 0.28f, -0.3f, 0.f, 0.45f}));
    Color c = Badge(outer, px, {1.f, 0.36f, 0.12f, 1}, y);
    return Over(WithAlpha({1.f, 0.9f, 0.3f, 1}, Cover(inner * px)), c);
}

Color PaintDoubler(float x, float y, float px) {
    Color c = Badge(Circle(x, y, 0, 0, 0.94f), px, {0.95f, 0.7f, 0.1f, 1}, y);
    // "x2": a cross and a stroked 2.
    float glyph = std::min(Segment(x, y, -0.62f, -0.3f, -0.22f, 0.2f),
                           Segment(x, y, -0.62f, 0.2f, -0.22f, -0.3f)) -
                  0.07f;
    // A full ring from radius 0.14 to 0.3, the bowl of the 2.
    const float arc = std::abs(Circle(x, y, 0.3f, 0.2f, 0.22f)) - 0.08f;
    // Keeps only the part of the ring above a line through (0.3, 0.1) that falls to the right, so
    // the bowl ends near where the diagonal stroke begins.
    const float arcCut = std::max(arc, -(y - 0.1f + (x - 0.3f) * 0.4f));
    glyph = std::min(glyph, arcCut);
    glyph = std::min(glyph, Segment(x, y, 0.48f, 0.08f, 0.1f, -0.38f) - 0.08f);
    glyph = std::min(glyph, Box(x, y, 0.32f, -0.4f, 0.24f, 0.07f));
    return Over(WithAlpha(Color::White(), Cover(glyph * px)), c);
}

Color PaintReplay(float x, float y, float px) {
    const float ring = std::abs(Circle(x, y, 0, 0, 0.45f)) - 0.09f;
    // Cut a gap at the upper right and put the arrow head there.
    const float gap = std::max(ring, -Box(x, y, 0.3f, 0.3f, 0.3f, 0.3f));
    // Points right from the top of the ring, so the arrow reads as clockwise. The box above
    // removes the whole upper right quarter, as its reach of 0.6 exceeds the ring's outer radius
    // of 0.54.
    const float head = Triangle(x, y, {0.1f, 0.62f, 0.1f, 0.22f, 0.42f, 0.42f});
    return RoundButton(x, y, px, {0.2f, 0.72f, 0.35f, 1}, std::min(gap, head));
}

Color PaintHome(float x, float y, float px) {
    const float roof = Triangle(x, y, {-0.55f, 0.05f, 0.55f, 0.05f, 0.f, 0.55f});
    float body = Box(x, y, 0, -0.22f, 0.38f, 0.3f);
    // The door's lower edge is the body's own, -0.52, so it opens onto the ground.
    body = std::max(body, -Box(x, y, 0, -0.32f, 0.11f, 0.2f));  // the door
    return RoundButton(x, y, px, {0.25f, 0.55f, 0.95f, 1}, std::min(roof, body));
}

Color PaintVideo(float x, float y, float px) {
    const float body = Box(x, y, -0.12f, 0, 0.36f, 0.26f, 0.06f);
    const float lens = Triangle(x, y, {0.26f, 0.f, 0.56f, -0.26f, 0.56f, 0.26f});
    return RoundButton(x, y, px, {0.85f, 0.3f, 0.75f, 1}, std::min(body, lens));
}

Color PaintArrow(float x, float y, float px) {
    const float head = Triangle(x, y, {-0.6f, 0.1f, 0.6f, 0.1f, 0.f, 0.85f});
    const float shaft = Box(x, y, 0, -0.35f, 0.2f, 0.48f, 0.08f);
    const float d = std::min(head, shaft);
    const Color outline{0.1f, 0.15f, 0.3f, 0.85f};
    // The outline is the same shape grown by 0.06, nearly 4 pixels, and lies underneath, so only
    // its border shows.
    return Over(WithAlpha(Color::White(), Cover(d * px)),
                WithAlpha(outline, Cover((d - 0.06f) * px)));
}

Color PaintHand(float x, float y, float px) {
    // A fingertip dot with a fading trail below it (the trail points against the swipe).
    const Color tip = WithAlpha(Color::White(), Cover(Circle(x, y, 0, 0.45f, 0.3f) * px));
    const float trail = Box(x, y, 0, -0.15f, 0.18f * (1.f + 0.3f * y), 0.6f, 0.18f);
    // Runs from 0 at y = -0.75, the trail's lower end, to 1 at y = 0.45, the centre of the dot.
    const float fade = std::clamp((y + 0.75f) / 1.2f, 0.f, 1.f);
    return Over(tip, WithAlpha(Color::White(), 0.6f * fade * Cover(trail * px)));
}

Color PaintPanel(float x, float y, float px) {
    const float d = Box(x, y, 0, 0, 0.97f, 0.97f, 0.22f);
    const float shade = 0.88f + 0.12f * y;
    const Color fill{shade, shade, shade, 1};
    const Color rim{1, 1, 1, 1};
    return Over(WithAlpha(fill, Cover((d + 0.05f) * px)), WithAlpha(rim, Cover(d * px)));
}

// The swapped atan2 arguments measure the angle from straight up, which puts one point at the top.
Color PaintStar(float x, float y, float px) {
    // Five points: distance to the star polygon by its angular radius.
    const float a = std::atan2(x, y);
    const float sector = 2 * kPi / 5;
    // Folds the circle into one 72-degree sector, with `local` from -36 to 36 degrees and 0 on a
    // point. The abs is needed because fmod keeps the sign of a negative angle.
    const float local = std::fmod(std::abs(a) + sector / 2, sector) - sector / 2;
    const float r = std::hypot(x, y);
    // On a point the radius is 0.45 * 1.95 = 0.88; in a valley it is 0.45 / cos(36 degrees) =
    // 0.56.
    const float edge =
        0.45f / std::cos(local) * (1.f + 0.95f * (1.f - std::abs(local) / (sector / 2)));
    // A radial gap is longer than the true distance to a slanted edge, so it is scaled down before
    // Badge uses it for the rim and the soft edge.
    const float d = (r - std::min(edge, 0.95f)) * 0.7f;
    return Badge(d, px, {1.f, 0.82f, 0.2f, 1}, y);
}

Painter PainterFor(Pic pic) {
    switch (pic) {
        case Pic::Spinner:
            return PaintSpinner;
        case Pic::Ring:
            return [](float x, float y, float px) {
                return WithAlpha(Color::White(),
                                 Cover((std::abs(Circle(x, y, 0, 0, 0.8f)) - 0.12f) * px));
            };
        case Pic::Coin:
            return [](float x, float y, float px) {
                Color c = Badge(Circle(x, y, 0, 0, 0.9f), px, {1.f, 0.78f, 0.12f, 1}, y);
                const float inner = std::abs(Circle(x, y, 0, 0, 0.58f)) - 0.05f;
                return Over(WithAlpha({0.85f, 0.55f, 0.05f, 1}, Cover(inner * px)), c);
            };
        case Pic::Key:
            return PaintKey;
        case Pic::Shield:
            return PaintShield;
        case Pic::Booster:
            return PaintBooster;
        case Pic::Doubler:
            return PaintDoubler;
        case Pic::Pause:
            return [](float x, float y, float px) {
                const float bars = std::min(Box(x, y, -0.2f, 0, 0.1f, 0.36f, 0.04f),
                                            Box(x, y, 0.2f, 0, 0.1f, 0.36f, 0.04f));
                return RoundButton(x, y, px, {0.16f, 0.5f, 0.9f, 1}, bars);
            };
        case Pic::Play:
            return [](float x, float y, float px) {
                return RoundButton(x, y, px, {0.2f, 0.72f, 0.35f, 1},
                                   Triangle(x, y, {-0.25f, -0.4f, 0.45f, 0.f, -0.25f, 0.4f}));
            };
        case Pic::Home:
            return PaintHome;
        case Pic::Replay:
            return PaintReplay;
        case Pic::Video:
            return PaintVideo;
        case Pic::ArrowUp:
            return PaintArrow;
        case Pic::Hand:
            return PaintHand;
        case Pic::Panel:
            return PaintPanel;
        case Pic::Star:
            return PaintStar;
        default:
            // Values without a case of their own go to PaintGlyph. `pic` is captured by value
            // because the painter outlives this call.
            return [pic](float x, float y, float px) { return PaintGlyph(pic, x, y, px); };
    }
    return PaintPanel;
}

}  // namespace

// The pictures are painted once and shared; a start paints them on a background thread while
// the main thread may ask for one (engine::BackgroundJobs), hence the locks.
std::shared_ptr<engine::Texture> PictureTexture(Pic pic) {
    static std::mutex lock;
    static std::array<std::shared_ptr<engine::Texture>, kPicCount> cache;
    const std::lock_guard held(lock);
    auto& slot = cache[static_cast<std::size_t>(pic)];
    // Painted with the lock held, so a second caller waits for the finished texture instead of
    // painting it again.
    if (!slot) slot = Paint(PainterFor(pic));
    return slot;
}

std::shared_ptr<engine::Sprite> Picture(Pic pic) {
    static std::mutex lock;
    static std::array<std::shared_ptr<engine::Sprite>, kPicCount> cache;
    const std::lock_guard held(lock);
    auto& slot = cache[static_cast<std::size_t>(pic)];
    // Takes the texture lock while holding this one. PictureTexture never calls back here, so the
    // order is fixed and the two cannot deadlock.
    if (!slot) slot = engine::Sprite::Create(PictureTexture(pic));
    return slot;
}

}  // namespace media
