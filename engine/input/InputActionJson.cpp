// Reads an action asset from its JSON description.
#include "engine/input/InputAction.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/detail/InputText.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

// ---------------------------------------------------------------- JSON description

namespace {

using nlohmann::json;

// Looks up an optional or required text member. Absent and null count as the same: both throw when
// required and otherwise give an empty string. An empty string that is present passes even when
// required, while a number or other type throws in either case.
std::string Text(const json& object, const char* key, const std::string& where, bool required) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) throw std::invalid_argument(where + ": '" + key + "' is missing");
        return {};
    }
    if (!it->is_string()) throw std::invalid_argument(where + ": '" + key + "' must be text");
    return it->get<std::string>();
}

bool Flag(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw std::invalid_argument(where + ": '" + key + "' must be true or false");
    return it->get<bool>();
}

// Returns a reference so lists aren't copied. It points into the document, or to the shared static
// empty array when the member is absent or null, so callers can loop without a check; it must not
// outlive the document.
const json& List(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array()) throw std::invalid_argument(where + ": '" + key + "' must be a list");
    return *it;
}

}  // namespace

// The header only forward-declares this type, which keeps the JSON library out of the code that
// includes it. Building an asset only reads it, so one description can serve many assets.
class InputActionAsset::Description {
public:
    std::string source;
    json doc;
};

std::shared_ptr<const InputActionAsset::Description> InputActionAsset::ReadJson(std::string_view text, std::string_view source) {
    auto description = std::make_shared<Description>();
    description->source = std::string(source);
    try {
        // Copies nothing from the source text beyond the parsed values, so the caller's view need
        // only last for this call.
        description->doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // parse errors, numbers out of range
        throw std::invalid_argument(description->source + ": not valid JSON: " + e.what());
    }
    // Valid JSON such as [] would otherwise get through, because looking up a key in an array
    // finds nothing and the result would be an empty asset.
    if (!description->doc.is_object())
        throw std::invalid_argument(description->source + ": the description must be a JSON object");
    return description;
}

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string_view source) {
    // The temporary pointer lives until the end of the full expression, so the description
    // outlasts the build.
    return FromDescription(*ReadJson(text, source));
}

std::shared_ptr<InputActionAsset> InputActionAsset::FromDescription(const Description& description) {
    const std::string& src = description.source;
    const json& doc = description.doc;
    // Every error below leaves by exception, which releases this pointer, so the caller never
    // receives a half-built asset.
    auto asset = Create(Text(doc, "name", src, false));
    const json& maps = List(doc, "maps", src);
    for (size_t m = 0; m < maps.size(); ++m) {
        const json& mj = maps[m];
        // Errors give the position, counted from 1, until the name is known: the first map is "map
        // 1" here and then "map 'Player'".
        std::string where = src + ": map " + std::to_string(m + 1);
        if (!mj.is_object()) throw std::invalid_argument(where + " must be an object");
        std::string mapName = Text(mj, "name", where, true);
        where = src + ": map '" + mapName + "'";
        InputActionMap* map = nullptr;
        try {
            map = &asset->AddActionMap(mapName);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(src + ": " + e.what());
        }
        const json& actions = List(mj, "actions", where);
        for (size_t a = 0; a < actions.size(); ++a) {
            const json& aj = actions[a];
            std::string awhere = where + ", action " + std::to_string(a + 1);
            if (!aj.is_object()) throw std::invalid_argument(awhere + " must be an object");
            std::string name = Text(aj, "name", awhere, true);
            awhere = where + ", action '" + name + "'";
            std::string type = Text(aj, "type", awhere, false);
            InputActionType t;
            // A missing, null or empty type means Button. Case is ignored, so "value" is accepted,
            // but any other word throws.
            if (type.empty() || EqualsIgnoreCase(type, "Button")) t = InputActionType::Button;
            else if (EqualsIgnoreCase(type, "Value")) t = InputActionType::Value;
            else throw std::invalid_argument(awhere + ": action type '" + type + "' is not supported (Value or Button)");
            try {
                InputAction& action = map->AddAction(name, t, Text(aj, "expectedControlType", awhere, false),
                                                     Text(aj, "interactions", awhere, false),
                                                     Text(aj, "processors", awhere, false));
                action.SetInitialStateCheck(Flag(aj, "initialStateCheck", awhere));
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(awhere + ": " + e.what());
            }
        }
        // Bindings are read after all actions of the map exist, so the order of the two lists in
        // the JSON text doesn't matter.
        const json& bindings = List(mj, "bindings", where);
        std::string compositeAction;  // the action of the composite the next parts belong to
        for (size_t b = 0; b < bindings.size(); ++b) {
            const json& bj = bindings[b];
            std::string bwhere = where + ", binding " + std::to_string(b + 1);
            if (!bj.is_object()) throw std::invalid_argument(bwhere + " must be an object");
            InputBinding binding;
            binding.name = Text(bj, "name", bwhere, false);
            binding.path = Text(bj, "path", bwhere, true);
            binding.interactions = Text(bj, "interactions", bwhere, false);
            binding.processors = Text(bj, "processors", bwhere, false);
            binding.groups = Text(bj, "groups", bwhere, false);
            binding.action = Text(bj, "action", bwhere, true);
            binding.isComposite = Flag(bj, "isComposite", bwhere);
            binding.isPartOfComposite = Flag(bj, "isPartOfComposite", bwhere);
            // Built before the binding is moved from below, so the catch block can still name its
            // path and action.
            bwhere += " ('" + binding.path + "' of '" + binding.action + "')";
            // Looked up without the throwing option, so that a missing action is reported with the
            // binding's position and path.
            InputAction* action = map->FindAction(binding.action);
            if (!action) throw std::invalid_argument(bwhere + ": the map has no action '" + binding.action + "'");
            if (binding.isPartOfComposite) {
                // Parts leave compositeAction as it is, so up, down, left and right can all follow
                // one composite.
                if (compositeAction.empty() || !EqualsIgnoreCase(compositeAction, binding.action))
                    throw std::invalid_argument(bwhere + ": part '" + binding.name + "' does not follow a composite of its action");
            } else {
                // A plain binding ends the composite: after 2DVector, up, <Gamepad>/leftStick, a
                // further part throws until another composite is opened.
                compositeAction = binding.isComposite ? binding.action : std::string();
            }
            try {
                action->AddBindingInternal(std::move(binding));
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(bwhere + ": " + e.what());
            }
        }
    }
    return asset;
}

}  // namespace engine
