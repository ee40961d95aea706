#pragma once
// Range values {Min, Max} that levels author (rotation, time, speed and screen ranges). The
// constructor stores both ends unchanged; nothing makes Min <= Max. The operations are in
// MinMaxExtensions.h.

namespace MorvLib::Types {

struct MinMaxFloat {
    float Min = 0.0f;
    float Max = 0.0f;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float min, float max) : Min(min), Max(max) {}
    friend constexpr bool operator==(const MinMaxFloat&, const MinMaxFloat&) = default;
};

struct MinMaxInt {
    int Min = 0;
    int Max = 0;
    constexpr MinMaxInt() = default;
    constexpr MinMaxInt(int min, int max) : Min(min), Max(max) {}
    friend constexpr bool operator==(const MinMaxInt&, const MinMaxInt&) = default;
};

}  // namespace MorvLib::Types
