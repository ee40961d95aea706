/*
 * Collects callback type names in a static registry and turns them into display names once, when
 * the single list is constructed. Names registered after that stay in the registry but do not
 * reach the list.
 */
#include "MorvLib/Module/ExTrigger/ExTriggerList.h"

#include <algorithm>
#include <cctype>

namespace MorvLib::Module::ExTrigger {

namespace {
// The cast matters: the character functions are undefined for negative char values.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::vector<std::string>& ExTriggerList::Registered() {
    // The callback kinds of this module.
    static std::vector<std::string> names{"ExOnTriggerCallback", "ExEventSendMessage"};
    return names;
}

void ExTriggerList::RegisterCallbackType(std::string typeName) {
    auto& names = Registered();
    if (std::find(names.begin(), names.end(), typeName) == names.end()) names.push_back(std::move(typeName));
}

ExTriggerList& ExTriggerList::Instance() {
    static ExTriggerList list;
    return list;
}

ExTriggerList::ExTriggerList() {
    for (const std::string& name : Registered()) {
        if (name == "TesskEzOnTriggerCallback") continue;
        CallbackTypeNames.push_back(SpacedName(name));
    }
}

std::string ExTriggerList::SpacedName(std::string_view typeName) {
    std::string out;
    out.reserve(typeName.size() + 8);
    for (size_t i = 0; i < typeName.size(); ++i) {
        const char c = typeName[i];
        if (i > 0 && IsUpper(c)) {
            const char prev = typeName[i - 1];
            // Digits count as part of a word: "L2Boss" gives "L2 Boss".
            const bool afterWord = !IsBlank(prev) && !IsUpper(prev);
            // In "UIButton" the "B" follows a capital and precedes "u", so the blank goes before
            // it; "I" is followed by "B" and gets none.
            const bool endsAcronym = IsUpper(prev) && i + 1 < typeName.size() && IsLower(typeName[i + 1]);
            if (afterWord || endsAcronym) out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace MorvLib::Module::ExTrigger
