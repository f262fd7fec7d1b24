// The themes of neon night and the fun parks: neon, candy, water park and temple (see Themes.h).
#include <vector>

#include "scenes/run/Surfaces.h"
#include "scenes/run/detail/ThemeKit.h"

namespace scenes::run::detail {

// --- 6 Neon ---------------------------------------------------------------------------------

ThemeStyle Neon() {
    ThemeStyle t;
    t.name = "Neon";
    t.sky = {0.10f, 0.05f, 0.18f};
    t.skyTop = {0.01f, 0.01f, 0.05f};
    // Night: a cool moon (bright enough that the coins still read gold), a violet sky light, a
    // magenta bounce off the glowing strips and a cyan rim that keeps the runner off the dark.
    t.light.sun = {0.82f, 0.84f, 1.f};
    t.light.sunIntensity = 0.85f;
    t.light.ambient = {0.3f, 0.26f, 0.44f};
    t.light.ground = {0.32f, 0.14f, 0.34f};
    t.light.rim = {0.25f, 0.75f, 0.95f};
    t.road = Textured(Lit({0.09f, 0.09f, 0.13f}), Surface::Asphalt, {4, 16});
    t.verge = Lit({0.05f, 0.04f, 0.08f});
    t.marking = Unlit({0.1f, 0.95f, 1.f});
    t.edge = Unlit({1.f, 0.2f, 0.8f});
    t.paintedEdge = true;
    auto laser = Unlit({1.f, 0.1f, 0.15f}), cyan = Unlit({0.1f, 0.95f, 1.f});
    auto metal = Lit({0.2f, 0.2f, 0.26f}), tower = Lit({0.09f, 0.08f, 0.14f});
    std::vector<MaterialPtr> glow = {Unlit({0.1f, 0.95f, 1.f}), Unlit({1.f, 0.2f, 0.8f}),
                                     Unlit({1.f, 0.9f, 0.2f})};
    // The materials are captured by copy because this closure is stored in t and runs after the
    // function has returned; captured by reference they would dangle. It builds the look only:
    // BuildJumpHazard has already added the trigger box.
    t.jumpLook = [=](GameObject* h, float w) {
        for (float s : {-1.f, 1.f})
            Block("Emitter", h, {s * w * 0.5f, 1.1f, 0}, {0.5f, 2.2f, 0.5f}, metal);
        // The beams fill the height of a jump hazard's 2.2 high trigger: the top one is centred at
        // 2.15 and 0.12 thick, so it ends at 2.21, level with the emitters.
        Block("Laser", h, {0, 0.8f, 0}, {w, 0.12f, 0.12f}, laser);
        Block("Laser", h, {0, 1.6f, 0}, {w, 0.12f, 0.12f}, laser);
        Block("Laser", h, {0, 2.15f, 0}, {w, 0.12f, 0.12f}, laser);
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 4.5f, metal, 0.5f);
        // The lower arch spans 2.05 to 2.55, which leaves the visible gap to roll through; the
        // upper one ends at 4.55, about the top of the 4.5 high roll trigger.
        Block("Arch", h, {0, 2.3f, 0}, {w + 0.8f, 0.5f, 0.5f}, cyan);
        Block("Arch", h, {0, 4.4f, 0}, {w + 0.8f, 0.3f, 0.3f}, cyan);
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        // The seed depends only on the piece number, so a piece starts from the same random state
        // whenever it is decorated. The callback shares this one generator, so adding or removing
        // a draw changes the scenery that follows it.
        Rng rng(606u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 34.f, 14.f, [&](float side, float z, int i) {
            const float w = rng.Range(10, 16), hgt = rng.Range(25, 60);
            // Blocks are placed by their centre. Adding half the width to the offset keeps the
            // side facing the road at the same distance, whatever width was drawn.
            const float x = SideX(side, 10.f + w * 0.5f);
            Block("Tower", seg, {x, hgt * 0.5f, z}, {w, hgt, w}, tower);
            // Strips sit at 0.3, 0.55 and 0.8 of the height, so at 12, 22 and 32 on a tower 40
            // high. Half their 0.1 thickness is added to the offset, so their backs lie flush on
            // the wall. The colour index wraps: i = 1 gives 1, 2, 0.
            for (int k = 0; k < 3; ++k)
                Block("Glow", seg, {x - side * (w * 0.5f + 0.05f), hgt * (0.3f + 0.25f * k), z},
                      {0.1f, 0.5f, w * 0.9f}, glow[static_cast<std::size_t>(i + k) % glow.size()]);
        });
    };
    return t;
}

// --- 7 Candy --------------------------------------------------------------------------------

ThemeStyle Candy() {
    ThemeStyle t;
    t.name = "Candy";
    t.sky = {1.f, 0.84f, 0.93f};
    t.skyTop = {0.72f, 0.56f, 0.95f};
    // Only the ambient and ground light are set here; the sun and the rim keep the values a new
    // ThemeStyle starts with.
    t.light.ambient = {0.54f, 0.46f, 0.56f};
    t.light.ground = {0.4f, 0.3f, 0.34f};
    t.road = Lit({0.98f, 0.68f, 0.80f});
    t.verge = Lit({0.70f, 0.95f, 0.80f});
    t.marking = Lit({1.f, 1.f, 1.f});
    t.edge = Lit({0.45f, 0.25f, 0.15f});
    auto choc = Lit({0.40f, 0.22f, 0.12f}), chocLight = Lit({0.52f, 0.30f, 0.17f});
    auto red = Lit({0.92f, 0.12f, 0.18f}), white = Lit({1.f, 1.f, 1.f});
    std::vector<MaterialPtr> sweets = {Lit({0.95f, 0.3f, 0.6f}), Lit({0.4f, 0.8f, 0.95f}),
                                       Lit({1.f, 0.85f, 0.2f}), Lit({0.55f, 0.9f, 0.35f}),
                                       Lit({0.7f, 0.4f, 0.95f})};
    t.jumpLook = [=](GameObject* h, float w) {
        Block("Chocolate", h, {0, 0.9f, 0}, {w, 1.8f, 1.2f}, choc);
        // Squares 1.7 wide every 2 units leave grooves of 0.3. A bar 10 wide gets five columns, at
        // -4, -2, 0, 2 and 4. At z = -0.62 they stand slightly proud of the bar's front face at
        // -0.6.
        for (float x = -w * 0.5f + 1.f; x < w * 0.5f; x += 2.f)
            for (float y : {0.5f, 1.35f})
                Block("Square", h, {x, y, -0.62f}, {1.7f, 0.7f, 0.1f}, chocLight);
    };
    t.rollLook = [=](GameObject* h, float w) {
        // A cylinder is twice as tall as its y scale, so each 0.4 piece is 0.8 high and the six
        // stack without gaps from 0 to 4.8, alternating red and white.
        for (float s : {-1.f, 1.f})
            for (int k = 0; k < 6; ++k)
                Shape(kCylinder, "Cane", h, {s * (w * 0.5f + 0.3f), 0.4f + k * 0.8f, 0},
                      {0.6f, 0.4f, 0.6f}, k % 2 ? white : red);
        int k = 0;
        // x is the left edge of a stripe, hence the 0.5 added to reach its centre. A width of 9
        // gives nine stripes, red at both ends; whole widths end flush with the hazard.
        for (float x = -w * 0.5f; x < w * 0.5f; x += 1.f, ++k)
            Block("Stripe", h, {x + 0.5f, 2.4f, 0}, {1.f, 0.7f, 0.7f}, k % 2 ? white : red);
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(707u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 16.f, 6.f, [&](float side, float z, int i) {
            // The colour is drawn before the branch, so both kinds of sweet use up this draw
            // first.
            const auto& mat = sweets[rng.Next() % sweets.size()];
            if (i % 2 == 0) {
                const float x = SideX(side, rng.Range(4, 14)), hgt = rng.Range(3, 6);
                // The stick is hgt high because the cylinder's y scale is half its height. The
                // sweet's centre lies 1.2 above the stick's top, less than half its 2.6 height, so
                // the two overlap by 0.1.
                Shape(kCylinder, "Stick", seg, {x, hgt * 0.5f, z}, {0.3f, hgt * 0.5f, 0.3f}, white);
                Shape(kSphere, "Lollipop", seg, {x, hgt + 1.2f, z}, {2.6f, 2.6f, 0.8f}, mat);
            } else {
                // With its centre only 0.2 above the ground, nearly half of the sphere is buried
                // and it shows as a dome.
                Shape(kSphere, "Gumdrop", seg, {SideX(side, rng.Range(3, 16)), 0.2f, z},
                      {2.6f, 2.4f, 2.6f}, mat);
            }
        });
    };
    return t;
}

// --- 8 Water park ---------------------------------------------------------------------------

ThemeStyle WaterPark() {
    ThemeStyle t;
    t.name = "WaterPark";
    t.sky = {0.55f, 0.85f, 1.f};
    t.skyTop = {0.20f, 0.55f, 0.95f};
    t.road = Textured(Lit({0.76f, 0.92f, 0.94f}), Surface::Stone, {6, 24});
    t.verge = Lit({0.92f, 0.86f, 0.74f});
    t.marking = Lit({0.2f, 0.5f, 0.9f});
    t.edge = Lit({1.f, 1.f, 1.f});
    auto tube = Lit({1.f, 0.55f, 0.1f}), tubeInner = Lit({0.6f, 0.3f, 0.05f});
    auto red = Lit({0.9f, 0.15f, 0.15f}), white = Lit({1.f, 1.f, 1.f});
    auto pool = Lit({0.2f, 0.55f, 0.95f});
    std::vector<MaterialPtr> slides = {Lit({1.f, 0.8f, 0.15f}), Lit({0.2f, 0.8f, 0.4f}),
                                       Lit({0.95f, 0.3f, 0.5f})};
    t.jumpLook = [=](GameObject* h, float w) {
        // The limit has 0.1 of slack so that rounding can't drop the last tube. For a width of 9
        // the tubes stand at -3, 0 and 3, the last one passing the test against 3.1.
        for (float x = -w * 0.5f + 1.5f; x <= w * 0.5f - 1.4f; x += 3.f) {
            Shape(kCylinder, "Tube", h, {x, 1.f, 0}, {2.8f, 0.5f, 2.8f}, tube)
                ->transform()
                .setLocalEulerAngles({90, 0, 0});
            // The darker disc spans z -0.6 to 0 while the tube starts at -0.5, so it shows 0.1 in
            // front of the tube on the side the runner sees.
            Shape(kCylinder, "Hole", h, {x, 1.f, -0.3f}, {1.2f, 0.3f, 1.2f}, tubeInner)
                ->transform()
                .setLocalEulerAngles({90, 0, 0});
        }
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 4.5f, white, 0.5f);
        int k = 0;
        for (float x = -w * 0.5f; x < w * 0.5f; x += 1.5f, ++k)
            Block("Bar", h, {x + 0.75f, 2.4f, 0}, {1.5f, 0.6f, 0.6f}, k % 2 ? white : red);
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(808u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 40.f, 16.f, [&](float side, float z, int i) {
            Block("Pool", seg, {SideX(side, 14.f), -0.02f, z}, {18.f, 0.1f, 26.f}, pool);
            const float x = SideX(side, 30.f);
            // Four pieces, each 4 high, stack from 0 to 16. There are three colours, so the top
            // piece repeats the bottom one's.
            for (int k = 0; k < 4; ++k)
                Shape(kCylinder, "SlideTower", seg, {x, 2.f + k * 4.f, z}, {3.f, 2.f, 3.f},
                      slides[static_cast<std::size_t>(i + k) % slides.size()]);
            // The tilt takes the sign of the side, so the end at the tower is the high one on both
            // sides of the road. At 35 degrees the 12 long chute reaches about 4.9 either way from
            // its centre, enough to meet the tower's edge 4.5 away.
            Block("Chute", seg, {x - side * 6.f, 7.f, z}, {12.f, 1.f, 2.4f},
                  slides[static_cast<std::size_t>(i) % slides.size()], {0, 0, side * 35.f});
        });
        (void)rng;
    };
    return t;
}

// --- 9 Temple -------------------------------------------------------------------------------

ThemeStyle Temple() {
    ThemeStyle t;
    t.name = "Temple";
    t.sky = {0.70f, 0.80f, 0.62f};
    t.skyTop = {0.42f, 0.56f, 0.72f};
    t.road = Textured(Lit({0.65f, 0.6f, 0.52f}), Surface::Stone, {6, 24});
    t.verge = Textured(Lit({0.27f, 0.45f, 0.21f}), Surface::Grass, {10, 40});
    t.marking = Lit({0.50f, 0.46f, 0.40f});
    t.edge = Lit({0.35f, 0.45f, 0.30f});
    auto stone = Lit({0.70f, 0.66f, 0.56f}), dark = Lit({0.45f, 0.42f, 0.36f});
    auto gold = Lit({0.95f, 0.78f, 0.2f}), fern = Lit({0.2f, 0.5f, 0.2f});
    t.jumpLook = [=](GameObject* h, float w) {
        Block("Carved", h, {0, 1.0f, 0}, {w, 2.0f, 1.3f}, stone);
        // Turned by 45 degrees, the 1.2 square becomes a diamond about 1.7 high, from 0.25 to
        // 1.95, which still fits on the 2.0 high block.
        Block("Glyph", h, {0, 1.1f, -0.67f}, {1.2f, 1.2f, 0.05f}, gold, {0, 0, 45});
        Block("Top", h, {0, 2.1f, 0}, {w + 0.2f, 0.2f, 1.4f}, dark);
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 5.f, stone, 1.2f);
        Block("Lintel", h, {0, 2.5f, 0}, {w + 2.f, 1.1f, 1.3f}, stone);
        Block("Glyph", h, {0, 2.5f, -0.67f}, {0.9f, 0.9f, 0.05f}, gold, {0, 0, 45});
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(909u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 20.f, 8.f, [&](float side, float z, int i) {
            const float x = SideX(side, 5.f);
            // About one column in three is broken. A broken one draws a second number for its
            // height, so the draws that follow depend on this result too.
            const bool broken = rng.Next() % 3 == 0;
            const float hgt = broken ? rng.Range(2, 4) : 8.f;
            Shape(kCylinder, "Column", seg, {x, hgt * 0.5f, z}, {1.6f, hgt * 0.5f, 1.6f}, stone);
            if (!broken) Block("Capital", seg, {x, hgt + 0.3f, z}, {2.4f, 0.6f, 2.4f}, dark);
            // The body is 4 high with its centre at 2, and the head spans 4.0 to 5.6, so it rests
            // on the shoulders. Only the ferns draw a random offset; statues keep a fixed one.
            if (i % 3 == 0) {
                const float sx = SideX(side, 16.f);
                Block("Statue", seg, {sx, 2.f, z + 10}, {2.5f, 4.f, 2.f}, dark);
                Block("StatueHead", seg, {sx, 4.8f, z + 10}, {1.8f, 1.6f, 1.8f}, stone);
            } else {
                Shape(kSphere, "Fern", seg, {SideX(side, rng.Range(10, 22)), 0.5f, z + 10},
                      {4.f, 2.f, 4.f}, fern);
            }
        });
    };
    return t;
}

}  // namespace scenes::run::detail
