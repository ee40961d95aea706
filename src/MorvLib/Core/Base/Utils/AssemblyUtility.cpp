/*
 * Keeps one process-wide list of registered types and answers queries by scanning it front to
 * back. A type must be registered before a query can find it, and matches come out as copies.
 */
#include "MorvLib/Core/Base/Utils/AssemblyUtility.h"

#include <algorithm>
#include <stdexcept>

namespace MorvLib::Core::Base::Utils {

namespace {
// Built on the first call, so registrations made by static initialisers in other source files find
// a ready list.
std::vector<RegisteredType>& Types() {
    static std::vector<RegisteredType> types;
    return types;
}
}  // namespace

bool RegisteredType::Has(std::type_index attribute) const {
    return std::find(attributes.begin(), attributes.end(), attribute) != attributes.end();
}

void AssemblyUtility::Register(RegisteredType entry) { Types().push_back(std::move(entry)); }
// Gives the live list, so a later Register or Clear can invalidate iterators and element
// references taken from it.
const std::vector<RegisteredType>& AssemblyUtility::Registered() { return Types(); }
void AssemblyUtility::Clear() { Types().clear(); }

std::map<std::string, std::type_index> AssemblyUtility::GetAssemblyTypes(const std::vector<std::string>& assemblyNames) {
    std::map<std::string, std::type_index> out;
    for (const std::string& assembly : assemblyNames) {
        for (const RegisteredType& t : Types()) {
            if (t.assemblyName != assembly || t.fullName.empty()) continue;
            // Keys are shared across the given modules, so naming a module twice also throws once
            // it holds a named type.
            if (!out.emplace(t.fullName, t.type).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + t.fullName);
        }
    }
    return out;
}

std::vector<RegisteredType> AssemblyUtility::TypesWith(std::type_index attribute, std::string_view assemblyName) {
    std::vector<RegisteredType> out;
    for (const RegisteredType& t : Types())
        if (t.assemblyName == assemblyName && t.isPublic && t.Has(attribute)) out.push_back(t);
    return out;
}

}  // namespace MorvLib::Core::Base::Utils
