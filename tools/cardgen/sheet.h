#pragma once

#include "bmp.h"
#include "common/Scale.h"

namespace cardgen {

// Every card in a grid of 13 columns on a felt-green ground, one suit a row, the back last,
// drawn at `dpi`.
RgbImage renderSheet(int dpi = DesignDpi);

} // namespace cardgen
