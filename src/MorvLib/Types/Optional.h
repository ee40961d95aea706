#pragma once
// A value with a switch: readers use `value` only while `enable` is true and fall back to their
// own default otherwise.
#include <utility>

namespace MorvLib::Types {

template <class T>
class Optional {
public:
    Optional() = default;
    Optional(T value_, bool enable_) : enable(enable_), value(std::move(value_)) {}

    bool enable = false;
    T value{};
};

}  // namespace MorvLib::Types
