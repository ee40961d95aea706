/*
 * Appends values to a growing byte vector in forms that ByteBuf decodes back to the same value.
 * The integer writers choose the size by the value's range and mark it in the first byte's top
 * bits, with the payload's highest byte first. Strings go through WriteSize, while floats are
 * written lowest byte first.
 */
#include "cfg/ByteBufWriter.h"

#include <bit>
#include <climits>
#include <stdexcept>

namespace cfg {

void ByteBufWriter::BigEndian(std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteBufWriter::WriteInt(std::int32_t value) {
    const auto u = std::bit_cast<std::uint32_t>(value);
    if (value >= 0 && u < 0x80) {
        WriteByte(static_cast<std::uint8_t>(u));
    } else if (value >= 0 && u < 0x4000) {
        // For 300, 0x8000 | 0x12C is 0x812C, written as 81 2C.
        BigEndian(0x8000 | u, 2);
    } else if (value >= 0 && u < 0x200000) {
        BigEndian(0xC00000 | u, 3);
    } else if (value >= 0 && u < 0x10000000) {
        BigEndian(0xE0000000u | u, 4);
    } else {
        // Negative values and those from 0x10000000 up need more than 28 payload bits, so the
        // marker takes a byte of its own.
        WriteByte(0xF0);
        BigEndian(u, 4);
    }
}

void ByteBufWriter::WriteLong(std::int64_t value) {
    const auto u = std::bit_cast<std::uint64_t>(value);
    if (value < 0) {
        WriteByte(0xFF);
        BigEndian(u, 8);
    } else if (u < 0x80) {
        WriteByte(static_cast<std::uint8_t>(u));
    } else if (u < 0x4000) {
        BigEndian(0x8000 | u, 2);
    } else if (u < 0x200000) {
        BigEndian(0xC00000 | u, 3);
    } else if (u < 0x10000000) {
        BigEndian(0xE0000000ull | u, 4);
    } else if (u < 0x800000000ull) {
        // The marker byte also holds bits 32 to 34; BigEndian then writes just the low four bytes.
        WriteByte(static_cast<std::uint8_t>(0xF0 | (u >> 32)));
        BigEndian(u, 4);
    } else if (u < 0x40000000000ull) {
        WriteByte(static_cast<std::uint8_t>(0xF8 | (u >> 40)));
        BigEndian(u, 5);
    } else if (u < 0x2000000000000ull) {
        WriteByte(static_cast<std::uint8_t>(0xFC | (u >> 48)));
        BigEndian(u, 6);
    } else if (u < 0x100000000000000ull) {
        WriteByte(0xFE);
        BigEndian(u, 7);
    } else {
        WriteByte(0xFF);
        BigEndian(u, 8);
    }
}

void ByteBufWriter::WriteFloat(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteBufWriter::WriteString(std::string_view text) {
    // A larger size could turn negative in the cast, and ReadString takes a negative length as an
    // empty string.
    if (text.size() > static_cast<size_t>(INT_MAX)) throw std::length_error("string too long for a table file");
    WriteSize(static_cast<std::int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace cfg
