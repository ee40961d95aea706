/*
 * Looks variables up by a linear scan over the names, which AddVariable keeps unique, so the first
 * match is the only one. The mismatch report serves the templated SetValue in the header.
 */
#include "engine/graph/Blackboard.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

namespace {
// The demangled text is allocated with malloc and belongs to the caller, hence the free; if
// demangling fails, the raw type name is used.
std::string Demangled(std::type_index type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && text) ? std::string(text) : std::string(type.name());
    std::free(text);
    return out;
}
}  // namespace

Variable* Blackboard::Find(std::string_view name) {
    for (auto& v : variables_)
        if (v->name() == name) return v.get();
    return nullptr;
}

const Variable* Blackboard::Find(std::string_view name) const {
    for (const auto& v : variables_)
        if (v->name() == name) return v.get();
    return nullptr;
}

bool Blackboard::Remove(std::string_view name) {
    for (auto it = variables_.begin(); it != variables_.end(); ++it) {
        if ((*it)->name() == name) {
            // Erasing invalidates the iterator, so the loop must end here. The variable is
            // destroyed, and pointers from Find dangle.
            variables_.erase(it);
            return true;
        }
    }
    return false;
}

void Blackboard::ReportTypeMismatch(std::string_view name, std::type_index have, std::type_index wanted) const {
    std::string where = name_.empty() ? std::string() : " of blackboard '" + name_ + "'";
    Log::Error("Blackboard variable '" + std::string(name) + "'" + where + " holds " + Demangled(have) +
               ", not " + Demangled(wanted) + "; the value was not written");
}

}  // namespace engine
