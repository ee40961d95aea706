#pragma once
// Methods called by name from data (animation clip events), since C++ has no reflection: each
// component type registers the methods that data may call.
//
//   MethodRegistry::Register<L052AnimationSounds>("BeepHigh", &L052AnimationSounds::BeepHigh);
//   MethodRegistry::Register<Foo>("Jump", [](Foo& foo, const AnimationEvent& e) { ... });
//
// Send(object, name, event) calls the method on every component of the object whose type (or a
// base of it) registered the name, in component order: one call per component, the entry
// registered for the component's exact type first, else the first registered entry that fits.
// Registered methods may take nothing, a float, an int, a string, or the whole AnimationEvent.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/animator/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class MethodRegistry {
public:
    using Call = std::function<void(Component&, const AnimationEvent&)>;

    template <class T>
    static void Register(std::string_view method, std::function<void(T&, const AnimationEvent&)> fn) {
        static_assert(std::is_base_of_v<Component, T>, "methods are registered for component types");
        Add(method, typeid(T),
            [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [fn = std::move(fn)](Component& c, const AnimationEvent& e) { fn(static_cast<T&>(dynamic_cast<T&>(c)), e); });
    }
    template <class T, class F>
    static void Register(std::string_view method, F&& fn) {
        Register<T>(method, std::function<void(T&, const AnimationEvent&)>(Adapt<T>(std::forward<F>(fn))));
    }

    // Calls the method on the object's components; returns how many were called.
    static int Send(GameObject& object, std::string_view method, const AnimationEvent& event);
    static bool Has(std::type_index type, std::string_view method);
    // Forgets one registration (tests, hot reload).
    static void Unregister(std::type_index type, std::string_view method);

private:
    static void Add(std::string_view method, std::type_index type, std::function<bool(Component&)> fits, Call call);

    template <class T, class F>
    static auto Adapt(F&& fn) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_member_function_pointer_v<Fn>) {
            return [fn](T& self, const AnimationEvent& e) { CallMember(self, fn, e); };
        } else {
            return std::function<void(T&, const AnimationEvent&)>(std::forward<F>(fn));
        }
    }
    template <class T, class C>
    static void CallMember(T& self, void (C::*fn)(), const AnimationEvent&) {
        (self.*fn)();
    }
    template <class T, class C>
    static void CallMember(T& self, void (C::*fn)(float), const AnimationEvent& e) {
        (self.*fn)(e.floatParameter);
    }
    template <class T, class C>
    static void CallMember(T& self, void (C::*fn)(int), const AnimationEvent& e) {
        (self.*fn)(e.intParameter);
    }
    template <class T, class C>
    static void CallMember(T& self, void (C::*fn)(std::string), const AnimationEvent& e) {
        (self.*fn)(e.stringParameter);
    }
    template <class T, class C>
    static void CallMember(T& self, void (C::*fn)(const std::string&), const AnimationEvent& e) {
        (self.*fn)(e.stringParameter);
    }
    template <class T, class C>
    static void CallMember(T& self, void (C::*fn)(const AnimationEvent&), const AnimationEvent& e) {
        (self.*fn)(e);
    }
};

}  // namespace engine
