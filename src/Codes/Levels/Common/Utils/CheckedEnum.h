#pragma once
// A level's enumeration value read from outside (scene data, a command's argument) before a
// switch over it: a value that is none of the enumeration's is an error, not a silent default.
#include <stdexcept>

namespace Codes::Levels::Common::Utils {

// Throws std::out_of_range naming `parameter` when `value` is none of the enumeration's `count`
// values (0 to count - 1).
template <class E>
E CheckedEnum(E value, int count, const char* parameter) {
    const int v = static_cast<int>(value);
    if (v < 0 || v >= count) throw std::out_of_range(parameter);
    return value;
}

}  // namespace Codes::Levels::Common::Utils
