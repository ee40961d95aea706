#pragma once
// EnumKey: a value of any enumeration, kept with its type. Two keys are equal when they have the
// same enumeration type and the same value. Page and panel keys of the apps and panels use it.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Format.h"

namespace MorvLib::Types {

class EnumKey {
public:
    template <class E>
        requires std::is_enum_v<E>
    EnumKey(E value)  // NOLINT: implicit, so an enum value can be passed where a key is wanted
        : type_(typeid(E)), value_(static_cast<long long>(value)), name_(&NameOf<E>) {}

    std::type_index type() const { return type_; }
    long long value() const { return value_; }
    template <class E>
    bool Is() const {
        return type_ == std::type_index(typeid(E));
    }
    // The value as E; throws std::bad_cast when the key holds another enumeration.
    template <class E>
    E As() const {
        if (!Is<E>()) throw std::bad_cast();
        return static_cast<E>(value_);
    }
    // The value's name (its number when the enumeration has no names).
    std::string ToString() const { return name_(value_); }

    friend bool operator==(const EnumKey& a, const EnumKey& b) { return a.type_ == b.type_ && a.value_ == b.value_; }

private:
    template <class E>
    static std::string NameOf(long long v) {
        return engine::ToText(static_cast<E>(v));
    }
    std::type_index type_;
    long long value_;
    std::string (*name_)(long long);
};

struct EnumKeyHash {
    std::size_t operator()(const EnumKey& k) const {
        return std::hash<std::type_index>()(k.type()) * 31u + std::hash<long long>()(k.value());
    }
};

}  // namespace MorvLib::Types
