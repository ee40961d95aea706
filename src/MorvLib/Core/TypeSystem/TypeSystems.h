#pragma once
// TypeSystems: per-type groups of objects keyed by a system type, each with a row of queue
// flags. Kept for the event system's use; nothing in the game creates one.
#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "MorvLib/Core/Types/ComplexDataType/UnOrderMultiDictionary.h"

namespace MorvLib::Core::TypeSystem {

class TypeSystems {
public:
    struct SingleTypeSystem {
        explicit SingleTypeSystem(int count) : QueueFlag(static_cast<size_t>(count < 0 ? 0 : count), false) {}
        Types::ComplexDataType::UnOrderMultiDictionary<std::type_index, std::shared_ptr<void>> Map;
        std::vector<bool> QueueFlag;
    };

    explicit TypeSystems(int count) : _count(count) {}

    // The type's system, or null.
    SingleTypeSystem* GetSystemByType(std::type_index type) {
        auto it = _typeSystemMap.find(type);
        return it == _typeSystemMap.end() ? nullptr : it->second.get();
    }
    // The objects stored under systemType for the type; null when the type or the key is missing.
    const std::vector<std::shared_ptr<void>>* GetSystems(std::type_index type, std::type_index systemType) {
        SingleTypeSystem* system = GetSystemByType(type);
        if (!system) return nullptr;
        auto it = system->Map.find(systemType);
        return it == system->Map.end() ? nullptr : &it->second;
    }
    SingleTypeSystem& GetOrCreateTypeSystems(std::type_index type) {
        auto& slot = _typeSystemMap[type];
        if (!slot) slot = std::make_unique<SingleTypeSystem>(_count);
        return *slot;
    }

private:
    int _count;
    std::unordered_map<std::type_index, std::unique_ptr<SingleTypeSystem>> _typeSystemMap;
};

}  // namespace MorvLib::Core::TypeSystem
