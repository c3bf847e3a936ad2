#pragma once
/// Lettering for the signboards in the interface's own type: Bengali shaped as it is written
/// (conjuncts, vowel signs before their consonant), English in the sans face.
#include "content/art/town/signboard.hpp"

namespace content::city {

/// A painter for `art::SignAtlas` that sets each line as large as fits its box, centred.
art::TextPainter shapedSignPainter();

}  // namespace content::city
