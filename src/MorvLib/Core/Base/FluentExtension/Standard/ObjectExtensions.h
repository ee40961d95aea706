#pragma once
// Exchange of two variables of one type.
#include <utility>

namespace MorvLib::Core::Base::FluentExtension::Standard {

struct ObjectExtensions {
    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
};

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
