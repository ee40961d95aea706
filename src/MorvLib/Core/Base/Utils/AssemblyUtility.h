#pragma once
// Type discovery by marker. C++ has no run-time reflection, so the types that tools look for are
// entered in a registry: each with its full name, the code module ("assembly") it belongs to,
// whether it is public, and the marker types ("attributes") it carries.
//
//   AssemblyUtility::Register<GameManager, GenerateClass>("Codes.Modules.GameManager");
//   auto types = AssemblyUtility::GetTypes<GenerateClass>();
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace MorvLib::Core::Base::Utils {

struct RegisteredType {
    std::string fullName;
    std::string assemblyName;
    std::type_index type;
    bool isPublic = true;
    std::vector<std::type_index> attributes;

    // The type's text: its full name.
    const std::string& ToString() const { return fullName; }
    bool Has(std::type_index attribute) const;
};

class AssemblyUtility {
public:
    // The game's main code module.
    static constexpr const char* kMainAssemblyName = "moments_game";

    static void Register(RegisteredType entry);
    template <class T, class... Attributes>
    static void Register(std::string fullName, std::string assemblyName = kMainAssemblyName, bool isPublic = true) {
        Register(RegisteredType{std::move(fullName), std::move(assemblyName), std::type_index(typeid(T)), isPublic,
                                {std::type_index(typeid(Attributes))...}});
    }
    // Every registered type, in registration order.
    static const std::vector<RegisteredType>& Registered();
    // Forgets every registration (tests).
    static void Clear();

    // Full name to type over every type of the given modules whose full name is not empty; two
    // types with one full name throw std::invalid_argument naming it.
    static std::map<std::string, std::type_index> GetAssemblyTypes(const std::vector<std::string>& assemblyNames);

    // The public types of the module that carry the marker, in registration order.
    template <class TAttribute>
    static std::vector<RegisteredType> GetTypes(std::string_view assemblyName = kMainAssemblyName) {
        return TypesWith(std::type_index(typeid(TAttribute)), assemblyName);
    }
    // The same as (label, type) entries for a value list, labelled with the type's text.
    template <class TAttribute>
    static std::vector<std::pair<std::string, RegisteredType>> GetGenerateClassTypes(
        std::string_view assemblyName = kMainAssemblyName) {
        std::vector<std::pair<std::string, RegisteredType>> out;
        for (RegisteredType& t : GetTypes<TAttribute>(assemblyName)) out.emplace_back(t.ToString(), std::move(t));
        return out;
    }

private:
    static std::vector<RegisteredType> TypesWith(std::type_index attribute, std::string_view assemblyName);
};

}  // namespace MorvLib::Core::Base::Utils
