/*
 * Decodes table bytes into integers, floats, strings and list counts from a single moving
 * position. Compact integers carry their size in the first byte's leading bits; each read works
 * out how many bytes it needs, checks them through Need, and only then advances the position.
 * Strings and list counts start with a compact integer, so they put the position back themselves
 * if a later check fails.
 */
#include "cfg/ByteBuf.h"

#include <bit>
#include <cstring>

namespace cfg {

// The base class is built first, so reason is copied into the message before it is moved into
// reason_.
SerializationException::SerializationException(std::string reason, int offset)
    : std::runtime_error(reason + " at byte offset " + std::to_string(offset)),
      reason_(std::move(reason)),
      offset_(offset) {}

namespace {
std::vector<std::uint8_t> Checked(std::vector<std::uint8_t> bytes) {
    if (bytes.size() > ByteBuf::kMaxBytes) {
        throw SerializationException("table data of " + std::to_string(bytes.size()) + " bytes is too large", 0);
    }
    return bytes;
}
}  // namespace

ByteBuf::ByteBuf(std::vector<std::uint8_t> bytes) : bytes_(Checked(std::move(bytes))) {}
ByteBuf::ByteBuf(std::span<const std::uint8_t> bytes)
    : bytes_(Checked(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {}

// Comparing with what remains avoids adding count to the position, a sum that could overflow near
// kMaxBytes.
void ByteBuf::Need(int count, const char* what) const {
    if (Remaining() < count) {
        throw SerializationException(std::string("read past the end (") + what + "): needs " + std::to_string(count) +
                                         (count == 1 ? " byte, " : " bytes, ") + std::to_string(Remaining()) +
                                         " remain",
                                     position_);
    }
}

// The first byte picks the size: 0x81 lies in the two-byte range, so 81 2C gives (0x01 << 8) |
// 0x2C = 300.
std::int32_t ByteBuf::ReadInt() {
    Need(1, "int");
    const std::uint32_t h = At(position_);
    int size;
    if (h < 0x80) {
        size = 1;
    } else if (h < 0xC0) {
        size = 2;
    } else if (h < 0xE0) {
        size = 3;
    } else if (h < 0xF0) {
        size = 4;
    } else {
        size = 5;
    }
    Need(size, "int");
    const int p = position_;
    std::uint32_t value;
    switch (size) {
        case 1: value = h; break;
        case 2: value = ((h & 0x3F) << 8) | At(p + 1); break;
        case 3: value = ((h & 0x1F) << 16) | (std::uint32_t(At(p + 1)) << 8) | At(p + 2); break;
        case 4:
            value = ((h & 0x0F) << 24) | (std::uint32_t(At(p + 1)) << 16) | (std::uint32_t(At(p + 2)) << 8) | At(p + 3);
            break;
        default:
            // The five-byte form takes all 32 bits from the four bytes after the first, which is
            // how negatives fit: F0 FF FF FF FF gives -1.
            value = (std::uint32_t(At(p + 1)) << 24) | (std::uint32_t(At(p + 2)) << 16) |
                    (std::uint32_t(At(p + 3)) << 8) | At(p + 4);
            break;
    }
    position_ += size;
    return std::bit_cast<std::int32_t>(value);
}

std::int64_t ByteBuf::ReadLong() {
    Need(1, "long");
    const std::uint64_t h = At(position_);
    int size;
    std::uint64_t high;  // the bits the first byte carries, already shifted into place
    if (h < 0x80) {
        size = 1;
        high = h;
    } else if (h < 0xC0) {
        size = 2;
        high = (h & 0x3F) << 8;
    } else if (h < 0xE0) {
        size = 3;
        high = (h & 0x1F) << 16;
    } else if (h < 0xF0) {
        size = 4;
        high = (h & 0x0F) << 24;
    } else if (h < 0xF8) {
        size = 5;
        // From here the shifts reach 32 bits or more, which needs h to be 64-bit; F1 00 00 00 00
        // gives 1 << 32 = 4294967296.
        high = (h & 0x07) << 32;
    } else if (h < 0xFC) {
        size = 6;
        high = (h & 0x03) << 40;
    } else if (h < 0xFE) {
        size = 7;
        high = (h & 0x01) << 48;
    } else if (h == 0xFE) {
        size = 8;
        high = 0;
    } else {
        size = 9;
        high = 0;
    }
    Need(size, "long");
    std::uint64_t low = 0;
    for (int i = 1; i < size; ++i) low = (low << 8) | At(position_ + i);
    position_ += size;
    return std::bit_cast<std::int64_t>(size == 1 ? high : (high | low));
}

float ByteBuf::ReadFloat() {
    Need(4, "float");
    const int p = position_;
    // Shifts build the bits low byte first on a host of either byte order: 00 00 80 3F becomes
    // 0x3F800000, which is 1.0.
    std::uint32_t bits = std::uint32_t(At(p)) | (std::uint32_t(At(p + 1)) << 8) | (std::uint32_t(At(p + 2)) << 16) |
                         (std::uint32_t(At(p + 3)) << 24);
    position_ += 4;
    return std::bit_cast<float>(bits);
}

std::string ByteBuf::ReadString() {
    const int start = position_;
    const std::int32_t n = ReadSize();
    if (n <= 0) return {};
    if (Remaining() < n) {
        const int after = Remaining();
        position_ = start;  // a failed read consumes nothing
        throw SerializationException("read past the end (string): needs " + std::to_string(n) +
                                         " bytes after its length, " + std::to_string(after) + " remain",
                                     start);
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data()) + position_, static_cast<size_t>(n));
    position_ += n;
    return text;
}

std::int32_t ByteBuf::ReadListCount() {
    const int start = position_;
    const std::int32_t n = ReadSize();
    if (n < 0) {
        position_ = start;
        throw SerializationException("negative list count " + std::to_string(n), start);
    }
    // Elements of at least one byte cannot outnumber the bytes left, so a count of 1000 with 12
    // left becomes 12 and bounds what callers reserve.
    return n < Remaining() ? n : Remaining();
}

}  // namespace cfg
