#pragma once
// What the stored files of their own (the history, the statistics) share: little-endian fields
// written and read in order, the CRC-32 that seals a file, and the faults that name a field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/Bytes.h"
#include "common/LocalTime.h"

// CRC-32, the polynomial of zlib and PNG.
uint32_t Crc32(const uint8_t* data, size_t size);

class TFieldWriter {
public:
    explicit TFieldWriter(TBytes& out) : Out(out) {}
    void I64(int64_t value);
    void I32(int32_t value);
    void U32(uint32_t value);
    // A value the width cannot hold is written as the width's largest: no field allows it,
    // so the bytes of a record with such a value are refused rather than read as another.
    void U16(int64_t value);
    void U8(int64_t value);
    void Raw(const TBytes& bytes);
    // The magic, the version and a reserved 0, which begin the file.
    void Head(const uint8_t (&magic)[4], uint16_t version);
    // The CRC-32 of everything written so far, which ends the file.
    void Seal();

private:
    uint8_t* Grow(size_t count);
    TBytes& Out;
};

// Reads bytes whose length is already known to be right.
class TFieldReader {
public:
    TFieldReader(const TBytes& in, size_t at) : In(in), At(at) {}
    int64_t I64();
    int32_t I32();
    int32_t U16();
    int32_t U8();
    TBytes Raw(size_t count);

private:
    const uint8_t* Take(size_t count);
    const TBytes& In;
    size_t At;
};

// "0x0000002a".
std::string Hex(uint32_t value);
// The first bytes in quotes, those that are no printable ASCII as \xNN.
std::string Quoted(const TBytes& bytes, size_t count);
// A decoder's refusal: `fault` told why, and nothing read.
inline std::nullopt_t Refused(std::string& fault, std::string why) {
    fault = std::move(why);
    return std::nullopt;
}
// "game 3: Line = 9", with `why` after the value.
std::string Fault(const std::string& where, const std::string& field, int64_t value,
                  const std::string& why = "");

// The magic and the version at the start, or what is wrong with them.
std::optional<std::string> HeadFault(const TBytes& bytes, const uint8_t (&magic)[4],
                                     uint16_t version);
// The last four bytes against the CRC-32 of those before them; the length is checked first.
std::optional<std::string> ChecksumFault(const TBytes& bytes);
// The head's reserved field, once the frame is sound; the fields after it begin at HeadSize.
std::optional<std::string> ReservedFault(const TBytes& bytes);
constexpr size_t HeadSize = 8;

struct TBounded {
    const char* Name;
    int64_t Value, Least, Most;
};

template <size_t N>
std::optional<std::string> OutOfBounds(const std::string& where, const TBounded (&fields)[N]) {
    for (const TBounded& f : fields)
        if (f.Value < f.Least || f.Value > f.Most) return Fault(where, f.Name, f.Value);
    return std::nullopt;
}

// All zero, or a date and time SYSTEMTIME can hold.
std::optional<std::string> TimeFault(const std::string& where, const TLocalTime& t);

void WriteTime(TFieldWriter& out, const TLocalTime& time);
TLocalTime ReadTime(TFieldReader& in);
