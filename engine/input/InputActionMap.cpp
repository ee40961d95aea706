// Action maps and action assets: the named sets that hold the actions, found by name.
#include "engine/input/InputAction.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/detail/InputText.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

// ---------------------------------------------------------------- maps

InputActionMap::~InputActionMap() = default;

// Searches in the order the actions were added and ignores case, so "jump" finds "Jump". The map
// keeps ownership of the returned action.
InputAction* InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
    for (const auto& a : actions_)
        if (EqualsIgnoreCase(a->name(), name)) return a.get();
    if (throwIfNotFound)
        throw std::out_of_range("no action '" + std::string(name) + "' in input action map '" + name_ + "'");
    return nullptr;
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType,
                                       std::string interactions, std::string processors) {
    if (name.empty()) throw std::invalid_argument("an input action needs a name");
    // InputActionAsset::FindAction cuts a path such as "Player/Jump" at its first slash, so an
    // action name with its own slash would be taken there for a map and an action.
    if (name.find('/') != std::string::npos)
        throw std::invalid_argument("input action name '" + name + "' must not contain '/'");
    // The lookup ignores case, so "fire" is refused once "Fire" exists; otherwise a search by name
    // would only reach the first of the two.
    if (FindAction(name))
        throw std::invalid_argument("input action map '" + name_ + "' already has an action '" + name + "'");
    // Each action is held by pointer, so the returned reference stays valid when actions_ grows
    // later.
    actions_.push_back(std::unique_ptr<InputAction>(new InputAction(*this, std::move(name), type, std::move(expectedControlType),
                                                                    std::move(interactions), std::move(processors))));
    return *actions_.back();
}

void InputActionMap::Enable() {
    // Holds a shared reference to the asset during the loop. If enabling an action leads to code
    // that drops the last other reference, the map and its actions still outlive the loop.
    auto keep = asset_->weak_from_this().lock();
    // Going by index and reading the size again each time keeps the loop valid if an action is
    // appended meanwhile; an iterator could dangle.
    for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Enable();
}
void InputActionMap::Disable() {
    auto keep = asset_->weak_from_this().lock();
    for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Disable();
}
bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

// ---------------------------------------------------------------- assets

std::shared_ptr<InputActionAsset> InputActionAsset::Create(std::string name) {
    // Ownership by shared_ptr from the start is what lets weak_from_this().lock() in Enable and
    // Disable obtain an owner.
    return std::shared_ptr<InputActionAsset>(new InputActionAsset(std::move(name)));
}

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    if (name.empty()) throw std::invalid_argument("an input action map needs a name");
    if (FindActionMap(name)) throw std::invalid_argument("input actions '" + name_ + "' already have a map '" + name + "'");
    maps_.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(*this, std::move(name))));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
    for (const auto& m : maps_)
        if (EqualsIgnoreCase(m->name(), name)) return m.get();
    if (throwIfNotFound)
        throw std::out_of_range("no input action map '" + std::string(name) + "' in input actions '" + name_ + "'");
    return nullptr;
}

// "Player/Jump" looks for "Jump" in the map "Player" alone. A bare "Jump" tries the maps in the
// order they were added, and the first match wins.
InputAction* InputActionAsset::FindAction(std::string_view name, bool throwIfNotFound) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(name.substr(0, slash), throwIfNotFound);
        return map ? map->FindAction(name.substr(slash + 1), throwIfNotFound) : nullptr;
    }
    // The throw flag is not passed on here, because a miss in one map must let the search go on to
    // the next.
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(name)) return a;
    if (throwIfNotFound)
        throw std::out_of_range("no action '" + std::string(name) + "' in input actions '" + name_ + "'");
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction& action) const { return &action.actionMap().asset() == this; }

void InputActionAsset::Enable() {
    auto keep = weak_from_this().lock();
    for (size_t i = 0; i < maps_.size(); ++i) maps_[i]->Enable();
}
void InputActionAsset::Disable() {
    auto keep = weak_from_this().lock();
    for (size_t i = 0; i < maps_.size(); ++i) maps_[i]->Disable();
}
bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& m) { return m->enabled(); });
}

}  // namespace engine
