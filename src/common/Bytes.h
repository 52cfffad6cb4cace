#pragma once
// Bytes as files and registry values hold them.
#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;
