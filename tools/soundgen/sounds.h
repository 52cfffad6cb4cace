#pragma once
// The recipe of each of the game's sounds.
#include "sound/Sound.h"
#include "synth.h"

namespace soundgen {

Recipe RecipeOf(TSound sound);

// The sound as its file holds it.
std::vector<std::uint8_t> RenderWav(TSound sound);

} // namespace soundgen
