#pragma once
// ByteBufWriter: writes values in the layout ByteBuf reads (used by the table tool and tests).
// Each value takes its shortest form; negative ints take the 5-byte form, negative longs the
// 9-byte form.
#include <cstdint>
#include <string_view>
#include <vector>

namespace cfg {

class ByteBufWriter {
public:
    void WriteInt(std::int32_t value);
    void WriteSize(std::int32_t value) { WriteInt(value); }
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteString(std::string_view text);
    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    // The low `count` bytes of value, most significant first.
    void BigEndian(std::uint64_t value, int count);
    std::vector<std::uint8_t> bytes_;
};

}  // namespace cfg
