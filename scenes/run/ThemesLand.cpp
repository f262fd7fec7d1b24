// The themes of the daylight lands: city, forest, desert, snow and beach (see Themes.h).
#include <vector>

#include "scenes/run/Surfaces.h"
#include "scenes/run/detail/ThemeKit.h"

namespace scenes::run::detail {

// --- 1 City ---------------------------------------------------------------------------------

ThemeStyle City() {
    // The materials are made once here and copied as handles into the three lambdas, which are
    // called after this function has returned. Capturing the locals by reference would leave them
    // dangling.
    ThemeStyle t;
    t.name = "City";
    t.sky = {0.56f, 0.74f, 0.92f};
    t.skyTop = {0.22f, 0.45f, 0.82f};
    t.road = Textured(Lit({0.29f, 0.29f, 0.32f}), Surface::Asphalt, {4, 16});
    // One stone tile holds a 4 x 4 grid of slabs, so {12, 48} lays 48 by 192 slabs over a face.
    t.verge = Textured(Lit({0.64f, 0.64f, 0.62f}), Surface::Stone, {12, 48});
    t.marking = Lit({0.95f, 0.95f, 0.92f});
    t.edge = Lit({0.80f, 0.80f, 0.78f});
    // Makes ThemeBook build edgeLine from the edge material; without the flag edgeLine stays
    // unset.
    t.paintedEdge = true;
    auto red = Lit({0.85f, 0.15f, 0.12f}), white = Lit({0.96f, 0.96f, 0.96f});
    auto grey = Lit({0.45f, 0.47f, 0.5f}), sign = Lit({0.1f, 0.5f, 0.25f});
    std::vector<MaterialPtr> walls = {Lit({0.62f, 0.30f, 0.25f}), Lit({0.85f, 0.78f, 0.62f}),
                                      Lit({0.35f, 0.50f, 0.72f}), Lit({0.50f, 0.52f, 0.56f})};
    auto roof = Lit({0.2f, 0.2f, 0.22f}), windows = Lit({0.15f, 0.2f, 0.3f});
    auto lamp = Unlit({1.f, 0.92f, 0.6f});
    // The legs reach from the road to 0.9, exactly the underside of the board (1.3 less half of
    // 0.8).
    t.jumpLook = [=](GameObject* h, float w) {
        Block("Board", h, {0, 1.3f, 0}, {w, 0.8f, 0.4f}, red);
        // Stripes start one unit in from the end and repeat every two units: a width of 8 gives x
        // = -3, -1, 1 and 3. At z -0.22 they stand just proud of the board's front face at -0.2,
        // on the side the runner comes from.
        for (float x = -w * 0.5f + 1.f; x < w * 0.5f - 0.5f; x += 2.f)
            Block("Stripe", h, {x, 1.3f, -0.22f}, {0.7f, 0.82f, 0.05f}, white, {0, 0, 35});
        for (float s : {-1.f, 1.f})
            Block("Leg", h, {s * (w * 0.5f - 0.5f), 0.45f, 0}, {0.3f, 0.9f, 0.9f}, grey);
    };
    // The sign's lower edge hangs at 2.3 - 0.55 = 1.75, which is the gap the player sees to roll
    // through. Keep it in step with the other themes' bars, whose lowest parts hang between 1.7
    // and 2.0.
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 4.2f, grey);
        Block("Sign", h, {0, 2.3f, 0}, {w + 0.8f, 1.1f, 0.35f}, sign);
        Block("SignLine", h, {0, 2.3f, -0.2f}, {w * 0.8f, 0.12f, 0.05f}, white);
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        // Seeding by piece gives the two pieces different rows of towers while a rebuild repeats
        // each one. Values are drawn in sequence, so adding or dropping a draw below changes
        // everything placed after it.
        Rng rng(101u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 30.f, 12.f, [&](float side, float z, int i) {
            const float w = rng.Range(12, 18), hgt = rng.Range(14, 46), d = rng.Range(18, 26);
            // Half the width is added so that the road-side face stays at offset 9 whatever the
            // width: 12 wide centres at 15, 18 wide at 18.
            const float x = SideX(side, 9.f + w * 0.5f);
            Block("Tower", seg, {x, hgt * 0.5f, z}, {w, hgt, d}, walls[rng.Next() % walls.size()]);
            Block("Roof", seg, {x, hgt + 0.4f, z}, {w * 0.9f, 0.8f, d * 0.9f}, roof);
            // One thin slab stands for all the windows, on the face towards the road. Its centre
            // lies 0.02 outside the wall, so its outer face clears the wall by 0.07 and the two
            // never share a plane and flicker.
            Block("Windows", seg, {x - side * (w * 0.5f + 0.02f), hgt * 0.55f, z},
                  {0.1f, hgt * 0.7f, d * 0.7f}, windows);
            // A cylinder's y scale is half its height, so this pole runs from 0 to 7 and the light
            // at 7.2 sits on its tip.
            if (i % 2 == 0) {
                Shape(kCylinder, "Lamp", seg, {SideX(side, 3.f), 3.5f, z + 15}, {0.3f, 3.5f, 0.3f},
                      grey);
                Shape(kSphere, "Light", seg, {SideX(side, 3.f), 7.2f, z + 15}, {0.9f, 0.9f, 0.9f},
                      lamp);
            }
        });
    };
    return t;
}

// --- 2 Forest -------------------------------------------------------------------------------

ThemeStyle Forest() {
    ThemeStyle t;
    t.name = "Forest";
    t.sky = {0.62f, 0.82f, 0.78f};
    // Only the ground bounce of the light is changed below; sun, ambient and rim keep ThemeLight's
    // defaults.
    t.skyTop = {0.30f, 0.58f, 0.80f};
    // Under the leaves: a green bounce from the grass.
    t.light.ground = {0.24f, 0.3f, 0.2f};
    t.road = Textured(Lit({0.5f, 0.37f, 0.23f}), Surface::Sand, {4, 16});
    t.verge = Textured(Lit({0.32f, 0.58f, 0.26f}), Surface::Grass, {10, 40});
    t.marking = Lit({0.56f, 0.43f, 0.28f});
    t.edge = Lit({0.20f, 0.40f, 0.18f});
    auto bark = Textured(Lit({0.40f, 0.26f, 0.14f}), Surface::Grain, {2, 1});
    auto cut = Lit({0.78f, 0.62f, 0.40f});
    std::vector<MaterialPtr> leaves = {Lit({0.18f, 0.50f, 0.20f}), Lit({0.28f, 0.62f, 0.22f}),
                                       Lit({0.12f, 0.42f, 0.25f})};
    t.jumpLook = [=](GameObject* h, float w) {
        // The cylinder stands along y, so the 90 degree turn lays it across the road and its y
        // scale of w / 2 becomes half the log's length. Its centre is one radius (0.85) up, so it
        // rests on the road.
        auto* log = Shape(kCylinder, "Log", h, {0, 0.85f, 0}, {1.7f, w * 0.5f, 1.7f}, bark);
        log->transform().setLocalEulerAngles({0, 0, 90});
        // The pale discs are centred on the log's ends and reach 0.05 past them, which keeps the
        // cut wood in front of the bark.
        for (float s : {-1.f, 1.f})
            Shape(kCylinder, "Ring", h, {s * w * 0.5f, 0.85f, 0}, {1.5f, 0.05f, 1.5f}, cut)
                ->transform()
                .setLocalEulerAngles({0, 0, 90});
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 6.f, bark, 1.1f);
        // The branch is 1.1 times the hazard's width, so it runs past both sides, and 88 degrees
        // rather than 90 gives it a slight slope.
        auto* branch = Shape(kCylinder, "Branch", h, {0, 2.3f, 0}, {0.9f, w * 0.55f, 0.9f}, bark);
        branch->transform().setLocalEulerAngles({0, 0, 88});
        // Places clumps at -0.4w, 0 and 0.4w. The step grows with the width, so w must be above
        // zero or the loop would not advance.
        for (float x = -w * 0.4f; x <= w * 0.4f; x += w * 0.4f)
            Shape(kSphere, "Leaves", h, {x, 3.1f, 0}, {2.6f, 1.6f, 1.8f}, leaves[0]);
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(202u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 18.f, 6.f, [&](float side, float z, int i) {
            const float x = SideX(side, rng.Range(5, 22)), hgt = rng.Range(3.5f, 6.f);
            Shape(kCylinder, "Trunk", seg, {x, hgt * 0.5f, z}, {0.9f, hgt * 0.5f, 0.9f}, bark);
            const float c = rng.Range(5, 8);
            // The crown's underside lies a tenth of its size below the trunk's top, so the trunk
            // always ends inside it: a crown of 6 reaches down 0.6. The green is chosen by index,
            // which costs no random draw.
            Shape(kSphere, "Crown", seg, {x, hgt + c * 0.35f, z}, {c, c * 0.9f, c},
                  leaves[static_cast<std::size_t>(i) % leaves.size()]);
            // Bushes come at the indices whose crown also uses leaves[1], so bush and tree match.
            if (i % 3 == 1)
                Shape(kSphere, "Bush", seg, {SideX(side, 2.5f), 0.6f, z + 8}, {2.8f, 1.6f, 2.4f},
                      leaves[1]);
        });
    };
    return t;
}

// --- 3 Desert -------------------------------------------------------------------------------

ThemeStyle Desert() {
    ThemeStyle t;
    t.name = "Desert";
    t.sky = {0.96f, 0.82f, 0.62f};
    t.skyTop = {0.40f, 0.44f, 0.74f};
    // A low, warm sun under the dusk sky.
    t.light.sun = {1.f, 0.87f, 0.7f};
    t.light.sunIntensity = 1.05f;
    t.light.ambient = {0.5f, 0.45f, 0.52f};
    t.light.ground = {0.38f, 0.31f, 0.22f};
    t.light.rim = {0.42f, 0.33f, 0.25f};
    t.road = Textured(Lit({0.9f, 0.78f, 0.54f}), Surface::Sand, {4, 16});
    t.verge = Textured(Lit({0.83f, 0.68f, 0.44f}), Surface::Sand, {8, 32});
    t.marking = Lit({0.74f, 0.60f, 0.40f});
    t.edge = Lit({0.66f, 0.55f, 0.45f});
    auto rock = Lit({0.62f, 0.38f, 0.28f});
    auto post = Textured(Lit({0.55f, 0.38f, 0.20f}), Surface::Grain, {2, 1});
    // The plank texture has four boards across one tile, so a quarter tile shows a single board on
    // the beam's face.
    auto beam = Textured(Lit({0.55f, 0.38f, 0.20f}), Surface::Planks, {2, 0.25f});
    auto cactus = Lit({0.30f, 0.56f, 0.30f}), dune = Lit({0.90f, 0.76f, 0.50f});
    t.jumpLook = [=](GameObject* h, float w) {
        // Boulders 3.8 wide at a spacing of 4 leave only slits between them. A width of 8 gives
        // two, at x = -2 and 2.
        for (float x = -w * 0.5f + 2.f; x <= w * 0.5f - 1.5f; x += 4.f)
            Shape(kSphere, "Boulder", h, {x, 1.0f, 0}, {3.8f, 2.2f, 1.6f}, rock);
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 4.5f, post, 0.7f);
        Block("Beam", h, {0, 2.3f, 0}, {w + 1.2f, 0.8f, 0.7f}, beam);
        // Tilted for a rough look; it hangs well above the main beam, whose underside at 1.9 sets
        // the visible gap.
        Block("Beam2", h, {0, 3.6f, 0}, {w + 1.2f, 0.5f, 0.5f}, beam, {0, 0, 3});
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(303u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 26.f, 10.f, [&](float side, float z, int i) {
            const float x = SideX(side, rng.Range(4, 18)), hgt = rng.Range(3.5f, 6.5f);
            Shape(kCapsule, "Cactus", seg, {x, hgt * 0.5f, z}, {1.1f, hgt * 0.5f, 1.1f}, cactus);
            // The arm offsets are not multiplied by side, so the higher arm points to +x on both
            // sides of the road.
            Shape(kCapsule, "Arm", seg, {x + 0.9f, hgt * 0.6f, z}, {0.6f, 0.8f, 0.6f}, cactus);
            Shape(kCapsule, "Arm", seg, {x - 0.9f, hgt * 0.45f, z}, {0.6f, 0.7f, 0.6f}, cactus);
            // A dune's centre is one unit below ground and its height 6, so only a cap 2 units
            // high shows. It lies at 25 to 40, behind the cacti at 4 to 18.
            if (i % 2 == 0)
                Shape(kSphere, "Dune", seg, {SideX(side, rng.Range(25, 40)), -1.f, z + 10},
                      {rng.Range(18, 30), 6.f, rng.Range(14, 22)}, dune);
            if (i % 3 == 2)
                Shape(kSphere, "Rock", seg, {SideX(side, 3.f), 0.5f, z + 5}, {2.2f, 1.4f, 1.8f},
                      rock);
        });
    };
    return t;
}

// --- 4 Snow ---------------------------------------------------------------------------------

ThemeStyle Snow() {
    ThemeStyle t;
    t.name = "Snow";
    t.sky = {0.80f, 0.87f, 0.96f};
    t.skyTop = {0.45f, 0.62f, 0.88f};
    // Snow throws a bright, cool bounce back up.
    t.light.ambient = {0.5f, 0.56f, 0.68f};
    t.light.ground = {0.42f, 0.46f, 0.54f};
    t.road = Textured(Lit({0.95f, 0.97f, 1.f}), Surface::Snow, {4, 16});
    t.verge = Textured(Lit({0.86f, 0.91f, 0.99f}), Surface::Snow, {8, 32});
    t.marking = Lit({0.58f, 0.76f, 0.95f});
    t.edge = Lit({0.74f, 0.84f, 0.95f});
    // The alpha of 0.8 lets a little of the road show through the ice block, the bar and the
    // icicles, which share this material.
    auto ice = Glass({0.60f, 0.85f, 1.0f, 0.8f}), pine = Lit({0.13f, 0.38f, 0.30f});
    auto bark = Textured(Lit({0.35f, 0.24f, 0.16f}), Surface::Grain, {2, 1});
    auto snow = Lit({0.97f, 0.98f, 1.f});
    auto carrot = Lit({0.95f, 0.5f, 0.1f}), coal = Lit({0.1f, 0.1f, 0.1f});
    t.jumpLook = [=](GameObject* h, float w) {
        Block("Ice", h, {0, 1.1f, 0}, {w, 2.2f, 1.2f}, ice);
        // The frost overhangs the ice by 0.1 at each end and sinks slightly into its top at 2.2,
        // so no faces coincide.
        Block("Frost", h, {0, 2.25f, 0}, {w + 0.2f, 0.15f, 1.3f}, snow);
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 4.5f, bark, 0.7f);
        Block("Bar", h, {0, 2.5f, 0}, {w + 1.f, 0.7f, 0.7f}, ice);
        // The icicles' tops reach 2.2, just inside the bar whose underside is at 2.15, so they
        // look attached. Their tips at 1.7 are the lowest part of this hazard.
        for (float x = -w * 0.45f; x <= w * 0.45f; x += w * 0.15f)
            Block("Icicle", h, {x, 1.95f, 0}, {0.25f, 0.5f, 0.25f}, ice, {0, 45, 0});
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(404u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 20.f, 8.f, [&](float side, float z, int i) {
            // Every fourth index becomes a snowman and returns before any random draw, so the
            // trees alone use up the sequence.
            if (i % 4 == 3) {
                const float x = SideX(side, 4.f);
                // The balls overlap a little so that they read as one body: the lower one ends at
                // 1.85, the middle one spans 1.6 to 3.0 and the head starts at 2.9.
                Shape(kSphere, "Snowman", seg, {x, 0.9f, z}, {1.9f, 1.9f, 1.9f}, snow);
                Shape(kSphere, "Snowman", seg, {x, 2.3f, z}, {1.4f, 1.4f, 1.4f}, snow);
                Shape(kSphere, "Head", seg, {x, 3.4f, z}, {1.0f, 1.0f, 1.0f}, snow);
                // Subtracting along side points the nose at the road; about 0.3 of it sticks out
                // of the head.
                Block("Nose", seg, {x - side * 0.55f, 3.4f, z}, {0.5f, 0.14f, 0.14f}, carrot);
                Shape(kCylinder, "Hat", seg, {x, 4.05f, z}, {0.8f, 0.3f, 0.8f}, coal);
                return;
            }
            // The factor s scales every height and the tiers' widths together, so tiers and cap
            // keep their places on the tree. The trunk's thickness stays at 0.7.
            const float x = SideX(side, rng.Range(6, 20)), s = rng.Range(0.8f, 1.3f);
            Shape(kCylinder, "Trunk", seg, {x, 1.f * s, z}, {0.7f, 1.f * s, 0.7f}, bark);
            // Tiers shrink as they rise: with s = 1 they are 5, 3.6 and 2.2 wide at heights 2.2,
            // 4.0 and 5.8.
            for (int tier = 0; tier < 3; ++tier) {
                const float size = (5.f - tier * 1.4f) * s, y = (2.2f + tier * 1.8f) * s;
                Block("Tier", seg, {x, y, z}, {size, 1.6f * s, size}, pine, {0, 45, 0});
            }
            Block("Cap", seg, {x, 7.f * s, z}, {1.1f * s, 0.6f * s, 1.1f * s}, snow, {0, 45, 0});
        });
    };
    return t;
}

// --- 5 Beach --------------------------------------------------------------------------------

ThemeStyle Beach() {
    ThemeStyle t;
    t.name = "Beach";
    t.sky = {0.45f, 0.78f, 1.f};
    t.skyTop = {0.12f, 0.42f, 0.90f};
    t.road = Textured(Lit({0.98f, 0.91f, 0.7f}), Surface::Sand, {4, 16});
    // The verge is the sea itself, so the props beside this road stand in water.
    t.verge = Textured(Lit({0.16f, 0.65f, 0.82f}), Surface::Water, {8, 32});
    t.marking = Lit({1.f, 1.f, 1.f});
    t.edge = Lit({0.82f, 0.73f, 0.55f});
    auto sand = Lit({0.90f, 0.80f, 0.55f}), flag = Lit({0.9f, 0.2f, 0.2f});
    auto trunk = Textured(Lit({0.62f, 0.46f, 0.28f}), Surface::Grain, {2, 2});
    auto frond = Lit({0.22f, 0.62f, 0.25f});
    auto net = Glass({1.f, 1.f, 1.f, 0.55f}), pole = Lit({0.9f, 0.9f, 0.9f});
    std::vector<MaterialPtr> parasols = {Lit({0.95f, 0.25f, 0.25f}), Lit({0.98f, 0.85f, 0.2f}),
                                         Lit({0.2f, 0.45f, 0.95f})};
    t.jumpLook = [=](GameObject* h, float w) {
        Block("Castle", h, {0, 0.7f, 0}, {w, 1.4f, 1.2f}, sand);
        // Spreads four towers evenly: a width of 8 gives about -3.4, -1.13, 1.13 and 3.4. The
        // bound lies 0.1 past the last one, so rounding cannot drop it. The width must be well
        // over 1.2 for the step to move forward.
        for (float x = -w * 0.5f + 0.6f; x <= w * 0.5f - 0.5f; x += (w - 1.2f) / 3.f)
            Block("Tower", h, {x, 1.7f, 0}, {0.9f, 1.0f, 0.9f}, sand);
        Block("Flag", h, {0, 2.4f, 0}, {0.7f, 0.4f, 0.05f}, flag);
    };
    t.rollLook = [=](GameObject* h, float w) {
        Posts(h, w, 4.2f, pole, 0.4f);
        Block("Net", h, {0, 2.6f, 0}, {w + 0.6f, 1.2f, 0.1f}, net);
        // The tape straddles the net's top edge at 3.2 and hides it.
        Block("Tape", h, {0, 3.25f, 0}, {w + 0.6f, 0.15f, 0.15f}, pole);
    };
    t.decorate = [=](GameObject* seg, int piece, float length) {
        Rng rng(505u + static_cast<std::uint32_t>(piece));
        AlongSides(length, 24.f, 10.f, [&](float side, float z, int i) {
            if (i % 2 == 0) {
                const float x = SideX(side, 2.5f);
                Shape(kCylinder, "Pole", seg, {x, 1.8f, z}, {0.15f, 1.8f, 0.15f}, pole);
                // Only even indices get here, so halving makes them consecutive and the colours go
                // round in order: 0, 2, 4, 6 pick 0, 1, 2, 0.
                Shape(kSphere, "Parasol", seg, {x, 3.6f, z}, {4.f, 0.9f, 4.f},
                      parasols[static_cast<std::size_t>(i / 2) % parasols.size()]);
                return;
            }
            // The lean takes the sign of side, so palms on opposite sides mirror each other.
            const float x = SideX(side, rng.Range(6, 14)), lean = side * rng.Range(8, 16);
            // An empty parent at the foot carries the lean, so trunk and fronds are laid out
            // upright and tilt together about the ground.
            auto* palm = Empty("Palm", seg, {x, 0, z});
            palm->transform().setLocalEulerAngles({0, 0, lean});
            Shape(kCylinder, "Trunk", palm, {0, 4.f, 0}, {0.7f, 4.f, 0.7f}, trunk);
            // Each frond is one blade centred on the trunk's top at 8, so four of them at 45
            // degree steps show eight tips.
            for (int f = 0; f < 4; ++f)
                Block("Frond", palm, {0, 8.f, 0}, {5.5f, 0.25f, 1.2f}, frond, {12, f * 45.f, 0});
        });
    };
    return t;
}

}  // namespace scenes::run::detail
