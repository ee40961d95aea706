#pragma once
// ExTriggerList: the kinds of trigger callbacks a scene author can choose from, by display name
// ("Ex Event Send Message"). Kinds register their type name; the list is built on first use.
#include <string>
#include <string_view>
#include <vector>

namespace MorvLib::Module::ExTrigger {

class ExTriggerList {
public:
    static ExTriggerList& Instance();

    std::vector<std::string> CallbackTypeNames;

    // Adds a callback kind (its type name) to the ones offered; call it before the first Instance().
    static void RegisterCallbackType(std::string typeName);
    // The display form of a type name: a blank before each capital that follows a character which
    // is neither a blank nor a capital, and before a capital that follows a capital and is followed
    // by a lower-case letter ("UIButtonClick" gives "UI Button Click").
    static std::string SpacedName(std::string_view typeName);

private:
    ExTriggerList();
    static std::vector<std::string>& Registered();
};

}  // namespace MorvLib::Module::ExTrigger
