/*
 * Reads one toy's settings from a JSON resource and refuses anything it does not recognise.
 * LoadToy makes sure the loader is registered, builds the resource path and asks the engine for
 * the asset, while FromJson does the conversion when the engine calls it. Each member goes through
 * a small type check that throws with the member's name, so an item is handed back complete or not
 * at all.
 */
#include "Codes/Modules/Fidget/Core/FidgetToyDataItem.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Modules::Fidget::Core {

namespace {

// Floating-point values are refused even when whole, so 5 passes and 5.0 does not.
int Integer(const nlohmann::json& value, const std::string& name) {
    if (!value.is_number_integer()) throw std::runtime_error("\"" + name + "\" must be an integer");
    // The JSON library keeps non-negative literals as unsigned and negative ones as signed, so
    // each is compared in its own 64-bit type before narrowing. For example, 2147483647 passes,
    // while 2147483648 would not fit an int and throws.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                   : (value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                      value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("\"" + name + "\" is out of the 32-bit range");
    return static_cast<int>(value.get<std::int64_t>());
}

std::string Text(const nlohmann::json& value, const std::string& name) {
    if (!value.is_string()) throw std::runtime_error("\"" + name + "\" must be a string");
    return value.get<std::string>();
}

std::shared_ptr<FidgetToyDataItem> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a FidgetToyDataItem must be a JSON object");
    // Only presence is checked here; types are checked in the loop below. Absent optional members
    // keep their defaults, such as index 0 and one point per hit.
    for (const char* required : {"key", "toyPrefabName", "maxHitCount"})
        if (!j.contains(required)) throw std::runtime_error(std::string("\"") + required + "\" is missing");
    auto item = std::make_shared<FidgetToyDataItem>();
    for (const auto& [name, value] : j.items()) {
        if (name == "key") item->key = Text(value, name);
        else if (name == "index") item->index = Integer(value, name);
        else if (name == "displayName") item->displayName = Text(value, name);
        else if (name == "description") item->description = Text(value, name);
        else if (name == "toyPrefabName") item->toyPrefabName = Text(value, name);
        else if (name == "maxHitCount") item->maxHitCount = Integer(value, name);
        else if (name == "pointsValuePerHit") item->pointsValuePerHit = Integer(value, name);
        else if (name == "normalIcon" || name == "destroyedIcon") {
            if (!value.is_null()) throw std::runtime_error("\"" + name + "\" must be null (toy icons are not read)");
        } else {
            throw std::runtime_error("unknown member \"" + name + "\"");
        }
    }
    // The presence check above lets "" through, and an empty key could not tell one toy's record
    // from another's.
    if (item->key.empty()) throw std::runtime_error("\"key\" must not be empty");
    item->name = item->key;
    return item;
}

}  // namespace

void FidgetToyDataItem::RegisterResourceLoader() {
    // The static's initializer runs once, on the first call, so LoadToy can call this each time
    // without adding a second loader.
    static const bool registered = [] {
        engine::Resources::AddJsonLoader<FidgetToyDataItem>(&FromJson);
        return true;
    }();
    (void)registered;
}

std::shared_ptr<FidgetToyDataItem> FidgetToyDataItem::LoadToy(std::string_view name) {
    RegisterResourceLoader();
    const std::string path = std::string(kResourceFolder) + std::string(name);
    auto item = engine::Resources::Load<FidgetToyDataItem>(path);
    // The path passed to the engine has no extension; ".json" is added just for the message.
    if (!item) MorvLib::Core::Logger::D::Err("FidgetToyDataItem: the toy \"" + path + ".json\" could not be loaded");
    return item;
}

}  // namespace Codes::Modules::Fidget::Core
