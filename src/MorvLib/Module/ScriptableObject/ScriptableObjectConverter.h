#pragma once
// Creation of settings assets by type, for readers that must make the right asset class before
// filling it. C++ has no run-time type creation, so each creatable asset type is registered:
//
//   ScriptableObjectFactory::Register<FightStageConfig>();
//   ScriptableObjectConverter<UlmScriptableObject> converter;
//   auto asset = converter.Create(typeid(FightStageConfig));   // a new FightStageConfig
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/resources/Resources.h"

namespace MorvLib::Module::ScriptableObject {

class ScriptableObjectFactory {
public:
    template <class U>
    static void Register() {
        static_assert(std::is_base_of_v<engine::Asset, U>, "settings assets derive from engine::Asset");
        Factories()[std::type_index(typeid(U))] = [] { return std::shared_ptr<engine::Asset>(std::make_shared<U>()); };
    }
    // A new asset of the registered type; null for a type that was not registered.
    static std::shared_ptr<engine::Asset> CreateInstance(std::type_index type) {
        auto it = Factories().find(type);
        return it == Factories().end() ? nullptr : it->second();
    }

private:
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<engine::Asset>()>>& Factories() {
        static std::unordered_map<std::type_index, std::function<std::shared_ptr<engine::Asset>()>> factories;
        return factories;
    }
};

template <class T>
class ScriptableObjectConverter {
public:
    static_assert(std::is_base_of_v<engine::Asset, T>, "settings assets derive from engine::Asset");

    // A new asset of `objectType` when that type is a T; null otherwise (or when the type was
    // not registered with ScriptableObjectFactory).
    std::shared_ptr<T> Create(std::type_index objectType) const {
        return std::dynamic_pointer_cast<T>(ScriptableObjectFactory::CreateInstance(objectType));
    }
};

}  // namespace MorvLib::Module::ScriptableObject
