#pragma once
// What the fuzz targets of the stored files share: a failed check ends the run saying what
// failed, and an input becomes a file in one of three ways, as its first byte says: as it is;
// with its checksum made right, so that the fields' own checks are reached; or as changes to
// a sound file (offset low, offset high, value), resealed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/Bytes.h"
#include "support/ReferenceCrc.h"

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "check failed: %s: %s\n", what, detail.c_str());
    std::abort();
}

inline void Check(bool holds, const char* what, const std::string& detail = "") {
    if (!holds) Fail(what, detail);
}

inline TBytes FuzzedFile(const uint8_t* data, size_t size, const TBytes& sound) {
    if (size == 0) return {};
    TBytes rest(data + 1, data + size);
    switch (data[0] % 3) {
    case 0:
        return rest;
    case 1:
        Reseal(rest);
        return rest;
    default:
        TBytes bytes = sound;
        for (size_t i = 0; i + 3 <= rest.size(); i += 3)
            bytes[(rest[i] | size_t{rest[i + 1]} << 8) % bytes.size()] = rest[i + 2];
        Reseal(bytes);
        return bytes;
    }
}
