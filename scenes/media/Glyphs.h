// Glyphs — the painters of the white button glyphs of media::Picture (Pic::Glyph*): play, back,
// settings cog, sound on and off, store bag, trophy, home and runner.
//
//     const Color c = PaintGlyph(Pic::GlyphGear, x, y, px);   // x, y in -1..1, y up
//
// Each is a white shape with a faint dark edge, so it reads on any button colour; the button it
// sits on gives the colour. Pictures.cpp paints them into textures like every other picture.
#pragma once

#include "engine/core/Math.h"
#include "scenes/media/Pictures.h"

namespace media {

// The straight-alpha colour of glyph `pic` at (x, y); `px` is pixels per picture unit. A picture
// that is not a glyph is clear.
engine::Color PaintGlyph(Pic pic, float x, float y, float px);

}  // namespace media
