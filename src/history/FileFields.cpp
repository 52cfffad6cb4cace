/*
 * Turns integers, raw bytes and times into a growing byte buffer and back, and words what is wrong
 * with such bytes. TFieldWriter appends to the caller's buffer, Head first and Seal last.
 * TFieldReader moves an offset through a finished buffer without testing it against the end, so
 * the length must be proved beforehand. HeadFault takes bytes of any length, while ChecksumFault
 * and ReservedFault index into them and need the length settled first.
 */
#include "history/FileFields.h"

#include <algorithm>
#include <array>

#include "record/Blocks.h"

namespace {
constexpr size_t CrcSize = 4;

// Entry n is what byte n leaves once its eight bits are shifted out, low bit first, so Crc32 can
// take a whole byte per step.
constexpr std::array<uint32_t, 256> CrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// A negative value becomes the largest too: U8 writes both 300 and -1 as 255.
int32_t Narrow(int64_t value, int32_t most) {
    return value >= 0 && value <= most ? static_cast<int32_t>(value) : most;
}
} // namespace

uint32_t Crc32(const uint8_t* data, size_t size) {
    // Starting from all ones makes leading zero bytes count; from 0 they would leave the register
    // unchanged.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = CrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// ---- Writing ------------------------------------------------------------------------------

uint8_t* TFieldWriter::Grow(size_t count) {
    // Resizing may move the buffer, so the pointer returned holds just until the next Grow.
    Out.resize(Out.size() + count);
    return Out.data() + Out.size() - count;
}

void TFieldWriter::I64(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    U32(static_cast<uint32_t>(bits));
    U32(static_cast<uint32_t>(bits >> 32));
}

void TFieldWriter::I32(int32_t value) {
    Put(Grow(4), value, 4);
}

void TFieldWriter::U32(uint32_t value) {
    Put(Grow(4), static_cast<int32_t>(value), 4);
}

void TFieldWriter::U16(int64_t value) {
    Put(Grow(2), Narrow(value, 0xFFFF), 2);
}

void TFieldWriter::U8(int64_t value) {
    Put(Grow(1), Narrow(value, 0xFF), 1);
}

// `bytes` must not be the buffer being written: Grow may move it under the iterators.
void TFieldWriter::Raw(const TBytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), Grow(bytes.size()));
}

void TFieldWriter::Head(const uint8_t (&magic)[4], uint16_t version) {
    for (const uint8_t b : magic) U8(b);
    U16(version);
    U16(0);
}

void TFieldWriter::Seal() {
    // Address and size are read before U32 appends, so the sum leaves out its own four bytes; a
    // field written later would fall outside it.
    U32(Crc32(Out.data(), Out.size()));
}

// ---- Reading ------------------------------------------------------------------------------

const uint8_t* TFieldReader::Take(size_t count) {
    const uint8_t* at = In.data() + At;
    At += count;
    return at;
}

int64_t TFieldReader::I64() {
    // The low half comes first, and goes through uint32_t so that its top bit cannot spread into
    // the high half: low 0xFFFFFFFF with high 0 gives 4294967295, not -1.
    const auto low = static_cast<uint32_t>(I32());
    const auto high = static_cast<uint32_t>(I32());
    return static_cast<int64_t>(uint64_t{high} << 32 | low); // two's complement, as stored
}

int32_t TFieldReader::I32() {
    return Get(Take(4), 4);
}

int32_t TFieldReader::U16() {
    return Get(Take(2), 2);
}

int32_t TFieldReader::U8() {
    return Get(Take(1), 1);
}

TBytes TFieldReader::Raw(size_t count) {
    const uint8_t* at = Take(count);
    return TBytes(at, at + count);
}

// ---- Faults -------------------------------------------------------------------------------

std::string Hex(uint32_t value) {
    static const char Digits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += Digits[(value >> shift) & 0xF];
    return text;
}

std::string Quoted(const TBytes& bytes, size_t count) {
    std::string text = "\"";
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        // The quote and the backslash are escaped as well, so the text can be read one way only.
        // For byte 0x0a Hex gives "0x0000000a", which from character 8 on is "0a".
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\')
            text += static_cast<char>(b);
        else
            text += "\\x" + Hex(b).substr(8);
    }
    return text + "\"";
}

std::string Fault(const std::string& where, const std::string& field, int64_t value,
                  const std::string& why) {
    return where + field + " = " + std::to_string(value) + why;
}

// Bytes too short to hold the magic or the version pass here, so the caller's length check has to
// report them.
std::optional<std::string> HeadFault(const TBytes& bytes, const uint8_t (&magic)[4],
                                     uint16_t version) {
    const size_t size = bytes.size();
    if (size >= 4 && !std::equal(magic, magic + 4, bytes.begin()))
        return "magic " + Quoted(bytes, 4) + ", expected " + Quoted(TBytes(magic, magic + 4), 4);
    if (size >= 6 && Get(bytes.data() + 4, 2) != version)
        return "written by version " + std::to_string(Get(bytes.data() + 4, 2));
    return std::nullopt;
}

std::optional<std::string> ChecksumFault(const TBytes& bytes) {
    const size_t size = bytes.size();
    const auto stored = static_cast<uint32_t>(Get(bytes.data() + size - CrcSize));
    const uint32_t made = Crc32(bytes.data(), size - CrcSize);
    if (stored != made) return "checksum " + Hex(stored) + ", the bytes give " + Hex(made);
    return std::nullopt;
}

std::optional<std::string> ReservedFault(const TBytes& bytes) {
    if (const int32_t reserved = Get(bytes.data() + 6, 2)) return Fault("", "reserved", reserved);
    return std::nullopt;
}

std::optional<std::string> TimeFault(const std::string& where, const TLocalTime& t) {
    const TBounded parts[] = {{"Year", t.Year, 1601, 30827}, {"Month", t.Month, 1, 12},
                              {"Day", t.Day, 1, 31},         {"Hour", t.Hour, 0, 23},
                              {"Minute", t.Minute, 0, 59},   {"Second", t.Second, 0, 59}};
    if (t.Known()) return OutOfBounds(where, parts);
    // Without a known time a leftover part is refused, and the first that is not 0 is named.
    for (const TBounded& p : parts)
        if (p.Value != 0) return Fault(where, p.Name, p.Value, " without a year");
    return std::nullopt;
}

void WriteTime(TFieldWriter& out, const TLocalTime& time) {
    out.U16(time.Year);
    for (const int32_t part : {time.Month, time.Day, time.Hour, time.Minute, time.Second})
        out.U8(part);
}

// The parts must be read in the order WriteTime puts them: two bytes of year, then five single
// bytes.
TLocalTime ReadTime(TFieldReader& in) {
    TLocalTime time;
    time.Year = in.U16();
    for (int32_t* part : {&time.Month, &time.Day, &time.Hour, &time.Minute, &time.Second})
        *part = in.U8();
    return time;
}
