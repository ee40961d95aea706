#pragma once
// The simple name of a type, for messages: T::StaticTypeName() when the type has one, else its
// demangled name without namespaces or template arguments ("TimerActionParam").
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace MorvLib::Core::EventSystem {

inline std::string SimpleNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
    if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
    return full;
}

template <class T>
std::string SimpleTypeName() {
    if constexpr (requires { T::StaticTypeName(); }) {
        return std::string(T::StaticTypeName());
    } else {
        return SimpleNameOf(typeid(T));
    }
}

}  // namespace MorvLib::Core::EventSystem
