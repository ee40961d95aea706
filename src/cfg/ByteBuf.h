#pragma once
// ByteBuf: the reader of the configuration-table files.
//
// A table file is a compact-integer row count followed by the rows, each row its fields back
// to back. Integers and sizes are compact (1 to 5 bytes, big-endian payload), longs compact
// (1 to 9 bytes), floats 4 bytes little-endian, strings a compact byte length and UTF-8 bytes.
// Every read checks first that its bytes lie before the end; when they do not it throws
// SerializationException (naming the byte offset of the read) and consumes nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace cfg {

// A read past the end of the bytes, or a value the layout cannot hold (a negative list count).
class SerializationException : public std::runtime_error {
public:
    SerializationException(std::string reason, int offset);
    // What went wrong, without the offset ("read past the end: needs 4 bytes, 2 remain").
    const std::string& reason() const { return reason_; }
    // The byte offset where the failing read started.
    int offset() const { return offset_; }

private:
    std::string reason_;
    int offset_;
};

class ByteBuf {
public:
    // The most bytes a reader holds (positions are 32-bit); more throws SerializationException.
    static constexpr std::size_t kMaxBytes = 0x7FFFFFFF;
    // The most bytes a table file may have: the game's tables are a few kilobytes, so a larger
    // file is no table of this game and is refused without being read.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // An empty reader: its first read fails.
    ByteBuf() = default;
    explicit ByteBuf(std::vector<std::uint8_t> bytes);
    explicit ByteBuf(std::span<const std::uint8_t> bytes);

    // The read position and the end position (the number of bytes).
    int Position() const { return position_; }
    int End() const { return static_cast<int>(bytes_.size()); }
    int Remaining() const { return End() - position_; }
    bool Empty() const { return bytes_.empty(); }

    // Compact 32-bit integer; also every size and count.
    std::int32_t ReadInt();
    std::int32_t ReadSize() { return ReadInt(); }
    // Compact 64-bit integer.
    std::int64_t ReadLong();
    // IEEE-754 single precision, little-endian.
    float ReadFloat();
    // Compact byte length, then that many bytes; a length of 0 or less is the empty string.
    std::string ReadString();
    // A list count: the compact count, clamped to the bytes remaining after it; a negative count
    // throws SerializationException.
    std::int32_t ReadListCount();

private:
    // Throws unless `count` bytes remain from the position.
    void Need(int count, const char* what) const;
    std::uint8_t At(int offset) const { return bytes_[static_cast<size_t>(offset)]; }

    std::vector<std::uint8_t> bytes_;
    int position_ = 0;
};

}  // namespace cfg
