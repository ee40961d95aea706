#pragma once
// Enum lookups by position and by name. The values of an enum come from a registry: an enum
// named with ENGINE_ENUM_NAMES (members 0, 1, 2, ...) is read from its name table by itself;
// any other enum registers its values once with SetValues.
#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Format.h"

namespace MorvLib::Core::Base::Utils {

template <class T>
    requires std::is_enum_v<T>
class EnumUtility {
public:
    using Underlying = std::underlying_type_t<T>;

    static void SetValues(std::vector<T> values) { Registered() = std::move(values); }

    // The values in the platform's enum order: ascending by their unsigned bit patterns, so
    // negative values come last.
    static std::vector<T> Values() {
        std::vector<T> values = Registered();
        if (values.empty()) {
            for (long long i = 0; i < kProbeLimit; ++i) {
                T v = static_cast<T>(i);
                if (!engine::EnumNames<T>::Name(v)) break;
                values.push_back(v);
            }
        }
        std::stable_sort(values.begin(), values.end(), [](T a, T b) {
            using U = std::make_unsigned_t<Underlying>;
            return static_cast<U>(static_cast<Underlying>(a)) < static_cast<U>(static_cast<Underlying>(b));
        });
        return values;
    }

    // The position of the first value equal to `value`; -1 when none is.
    static int EnumIndex(int value) {
        std::vector<T> values = Values();
        for (size_t i = 0; i < values.size(); ++i)
            if (static_cast<long long>(static_cast<Underlying>(values[i])) == value) return static_cast<int>(i);
        return -1;
    }

    // The value named exactly `str`; the zero value when no value has that name.
    static T FromString(std::string_view str) {
        for (T v : Values()) {
            const char* name = engine::EnumNames<T>::Name(v);
            if (name && str == name) return v;
        }
        return static_cast<T>(0);
    }

private:
    static constexpr long long kProbeLimit = 4096;
    static std::vector<T>& Registered() {
        static std::vector<T> values;
        return values;
    }
};

}  // namespace MorvLib::Core::Base::Utils
