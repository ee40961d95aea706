#pragma once
// The text of one element as the collection helpers write it: strings as they are, numbers,
// booleans and enums in the engine's default text, objects by their ToString(). Null pointers,
// empty smart pointers and empty optionals have no text (std::nullopt).
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Format.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

template <class T>
std::optional<std::string> ElementText(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        if (!v) return std::nullopt;
        return std::string(v);
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_pointer_v<U>) {
        if (!v) return std::nullopt;
        return ElementText(*v);
    } else if constexpr (requires { v.has_value(); *v; }) {
        if (!v.has_value()) return std::nullopt;
        return ElementText(*v);
    } else if constexpr (requires { v.get(); *v; static_cast<bool>(v); }) {
        if (!v) return std::nullopt;
        return ElementText(*v);
    } else if constexpr (requires { v.ToString(); }) {
        return std::string(v.ToString());
    } else {
        return engine::ToText(v);
    }
}

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
