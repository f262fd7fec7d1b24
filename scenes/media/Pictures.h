// Pictures — the game's interface pictures, painted in code (no image files).
//
//     image->sprite = media::Picture(media::Pic::Coin);
//
// Each picture is painted on first use and shared ever after (pictures are immutable). All are
// square RGBA textures with soft (anti-aliased) edges on a transparent ground, drawn in one style:
// flat colours, a darker rim, a light top highlight.
//   Spinner     a ring with a bright head and a fading tail (the loading graphic)
//   Ring        an even white ring (the fill ring of the result page, tinted by the image)
//   Coin        a gold coin              Key       a golden key
//   Shield      a blue shield            Booster   a red-orange rocket flame
//   Doubler     a gold "x2" badge disc   Pause     two bars on a round button
//   Play        a triangle on a round button        Home     a house on a round button
//   Replay      a circular arrow on a round button  Video    a film camera on a round button
//   ArrowUp     a white arrow pointing up (the swipe hints rotate it)
//   Hand        a pointing fingertip dot with a trail (the tutorial's swipe hint)
//   Panel       a rounded, softly shaded panel (tinted by the image)
//   Star        a five-pointed star
// Glyphs: white line pictures with a faint dark edge, drawn on coloured buttons beside (or
// instead of) their label:
//   GlyphPlay  a triangle     GlyphBack   an arrow to the left   GlyphGear   a cog (settings)
//   GlyphSound a loudspeaker  GlyphMute   a loudspeaker crossed  GlyphBag    a shopping bag
//   GlyphTrophy a cup         GlyphHome   a house                GlyphRunner a head and shoulders
#pragma once

#include <memory>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace media {

enum class Pic {
    Spinner,
    Ring,
    Coin,
    Key,
    Shield,
    Booster,
    Doubler,
    Pause,
    Play,
    Home,
    Replay,
    Video,
    ArrowUp,
    Hand,
    Panel,
    Star,
    GlyphPlay,
    GlyphBack,
    GlyphGear,
    GlyphSound,
    GlyphMute,
    GlyphBag,
    GlyphTrophy,
    GlyphHome,
    GlyphRunner,
};
// How many pictures there are (keep GlyphRunner the last).
inline constexpr int kPicCount = static_cast<int>(Pic::GlyphRunner) + 1;

std::shared_ptr<engine::Texture> PictureTexture(Pic pic);
std::shared_ptr<engine::Sprite> Picture(Pic pic);

}  // namespace media
