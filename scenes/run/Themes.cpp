/*
 * Finishes the looks of the track in two steps. Each look is first made whole by its own function,
 * then the book's constructor swaps the plain marking colours for painted dashes, makes edge lines
 * for the themes that ask for them, and routes the nine themes' hazard dressers through the
 * player's palette. After that the book only hands out references, which stay good as long as it
 * lives.
 */
#include "scenes/run/Themes.h"

#include "scenes/run/HazardPalette.h"
#include "scenes/run/Markings.h"
#include "scenes/run/detail/ThemeKit.h"

namespace scenes::run {

namespace {

using namespace detail;
using engine::GameObject;

// --- Flight ---------------------------------------------------------------------------------

ThemeStyle Flight() {
    ThemeStyle t;
    t.name = "Sky";
    t.sky = {0.70f, 0.85f, 1.f};
    t.skyTop = {0.32f, 0.56f, 0.95f};
    t.road = Lit({0.95f, 0.97f, 1.f});
    t.verge = Lit({0.85f, 0.92f, 1.f});
    t.marking = Unlit({1.f, 0.85f, 0.3f});
    t.edge = Lit({1.f, 1.f, 1.f});
    auto cloud = Lit({1.f, 1.f, 1.f}), grass = Lit({0.35f, 0.7f, 0.3f}),
         rock = Lit({0.5f, 0.4f, 0.32f});
    // Empty functions rather than unset ones, because calling an unset std::function throws.
    t.jumpLook = [](GameObject*, float) {};
    t.rollLook = [](GameObject*, float) {};
    t.decorate = [=](GameObject* seg, int, float length) {
        // The seed is constant and the piece number ignored, so both pieces start from the same
        // sequence.
        Rng rng(1818u);
        AlongSides(length, 30.f, 10.f, [&](float side, float z, int i) {
            const float x = SideX(side, rng.Range(8, 30)), y = rng.Range(4, 40);
            for (int k = 0; k < 3; ++k)
                Shape(kSphere, "Cloud", seg, {x + k * 3.f, y + (k == 1 ? 1.5f : 0.f), z + k},
                      {6.f, 4.f, 5.f}, cloud);
            if (i % 3 == 0) {
                const float ix = SideX(side, 45.f);
                Shape(kCylinder, "Island", seg, {ix, 18.f, z}, {14.f, 1.f, 14.f}, grass);
                Shape(kSphere, "Rock", seg, {ix, 14.f, z}, {12.f, 8.f, 12.f}, rock);
            }
        });
    };
    return t;
}

}  // namespace

ThemeBook::ThemeBook()
    : themes_{City(), Forest(), Desert(), Snow(), Beach(), Neon(), Candy(), WaterPark(), Temple()},
      flight_(Flight()) {
    // The markings are painted (see Markings.h): dashes in each theme's marking colour, and on a
    // paved road a line in its edge colour along the kerbs.
    const auto paint = [](ThemeStyle& t) {
        if (t.paintedEdge) t.edgeLine = PaintMaterial(t.edge, Paint::Line);
        t.marking = PaintMaterial(t.marking, Paint::Dash);
    };
    for (ThemeStyle& t : themes_) paint(t);
    paint(flight_);
    // The hazards in the player's palette, when it is the safe one.
    for (ThemeStyle& t : themes_) RouteHazardLooks(t.jumpLook, t.rollLook);
}

const ThemeStyle& ThemeBook::theme(int number) const {
    // Numbers count from 1: 1 reads slot 0, 9 reads slot 8, while 0 or 10 gets the flight look.
    if (number < 1 || number > static_cast<int>(themes_.size())) return flight_;
    return themes_[static_cast<std::size_t>(number - 1)];
}

}  // namespace scenes::run
