#pragma once
// UlmScriptableObject: the base of settings assets that exist once per type. GetInstance<T>()
// loads T's asset from the engine's resources at T's ResourcePath the first time, runs its
// Init() once and keeps it; later calls return the kept asset.
//
//   class FightGameConfig : public UlmScriptableObject {
//       std::string ResourcePath() const override { return "LevelConfigs/L044/FightGameConfig"; }
//   };
//   auto config = UlmScriptableObject::GetInstance<FightGameConfig>();
//
// The resource must load as a T (register a loader for T with engine::Resources). A missing
// resource throws std::runtime_error naming the path; nothing is kept then.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/resources/Resources.h"

namespace MorvLib::Module::ScriptableObject {

class UlmScriptableObject : public engine::Asset {
public:
    // The asset's path in the game's resources.
    virtual std::string ResourcePath() const = 0;

    // The T asset at ResourcePath (null when there is none or it is not a T).
    template <class T>
    std::shared_ptr<T> LoadFromResources() const {
        return engine::Resources::Load<T>(ResourcePath());
    }

    // Called once after loading; empty here.
    virtual void Init() {}

    template <class T>
    static std::shared_ptr<T> GetInstance() {
        static_assert(std::is_base_of_v<UlmScriptableObject, T>, "settings assets derive from UlmScriptableObject");
        auto it = scribptables.find(std::type_index(typeid(T)));
        if (it != scribptables.end()) return std::dynamic_pointer_cast<T>(it->second);
        T temporary;
        std::shared_ptr<T> loaded = temporary.template LoadFromResources<T>();
        if (!loaded)
            throw std::runtime_error("UlmScriptableObject: no settings asset of the requested type at the resource \"" +
                                     temporary.ResourcePath() + "\"");
        loaded->Init();
        scribptables[std::type_index(typeid(T))] = loaded;
        return loaded;
    }

    // The one loaded asset of each type.
    static inline std::unordered_map<std::type_index, std::shared_ptr<UlmScriptableObject>> scribptables;
};

}  // namespace MorvLib::Module::ScriptableObject
