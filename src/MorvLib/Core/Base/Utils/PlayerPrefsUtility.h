/*
 * Offers typed access to saved settings, with templates that carry any JSON-convertible type over
 * the string entries. Get and Set do the conversion, and the object and list forms forward to
 * them, so a value written by one of these can be read by another with the same type. All methods
 * are static and keep no state here; the values live in the store.
 */
#pragma once
// PlayerPrefsUtility: the one way the game reads and writes the settings store. A read of a missing
// key stores the default it returns; every write is followed by a flush. Booleans are 1 and 0
// (only 1 reads as true); vectors, colours, lists and objects are JSON text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
// These sit in the namespace of the math types because nlohmann finds conversions by
// argument-dependent lookup. They must be visible wherever Get or Set is instantiated with such a
// type.
void to_json(nlohmann::ordered_json& j, const Vector2& v);
void from_json(const nlohmann::ordered_json& j, Vector2& v);
void to_json(nlohmann::ordered_json& j, const Vector3& v);
void from_json(const nlohmann::ordered_json& j, Vector3& v);
void to_json(nlohmann::ordered_json& j, const Vector4& v);
void from_json(const nlohmann::ordered_json& j, Vector4& v);
void to_json(nlohmann::ordered_json& j, const Quaternion& v);
void from_json(const nlohmann::ordered_json& j, Quaternion& v);
void to_json(nlohmann::ordered_json& j, const Color& v);
void from_json(const nlohmann::ordered_json& j, Color& v);
}  // namespace engine

namespace MorvLib::Core::Base::Utils {

class PlayerPrefsUtility {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    // JSON of any value nlohmann can convert. Bad JSON throws the reader's exception.
    template <class T>
    static T Get(std::string_view key, const T& defaultValue) {
        // The default is turned into text on each call, even when the key exists. For a missing
        // key that text is stored and then parsed back, so the caller gets what a later read would
        // give.
        std::string text = GetString(key, Dump(engine::Json(defaultValue)));
        return engine::Json::parse(text).template get<T>();
    }
    template <class T>
    static void Set(std::string_view key, const T& value) {
        // Replaces the whole entry under the key; there is no merging with the JSON already
        // stored.
        SetString(key, Dump(engine::Json(value)));
    }
    // Without a default: a missing key stores the text null and gives no value.
    template <class T>
    static std::optional<T> GetObject(std::string_view key) {
        // The first read of a missing key leaves the text null behind. The key then exists, so a
        // later Get with a default parses that null and does not fall back to its default.
        std::string text = GetString(key, "null");
        engine::Json j = engine::Json::parse(text);
        // Null has to be caught before get<T>(), since most conversions throw on it. A stored null
        // and a missing key therefore look the same to the caller.
        if (j.is_null()) return std::nullopt;
        return j.template get<T>();
    }
    template <class T>
    static T GetObject(std::string_view key, const T& defaultValue) {
        return Get<T>(key, defaultValue);
    }
    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        Set<T>(key, value);
    }
    // With no default given, a missing key is stored as an empty JSON array and an empty vector
    // comes back.
    template <class T>
    static std::vector<T> GetList(std::string_view key, const std::vector<T>& defaultValue = {}) {
        return Get<std::vector<T>>(key, defaultValue);
    }
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& value) {
        Set<std::vector<T>>(key, value);
    }

    static engine::Vector2 GetVector2(std::string_view key, float x = 0, float y = 0);
    static void SetVector2(std::string_view key, float x, float y);
    static engine::Vector3 GetVector3(std::string_view key, float x = 0, float y = 0, float z = 0);
    static void SetVector3(std::string_view key, float x, float y, float z);
    static engine::Vector4 GetVector4(std::string_view key, float x = 0, float y = 0, float z = 0, float w = 0);
    static void SetVector4(std::string_view key, float x, float y, float z, float w);
    // The default w of 1 makes a missing key read as the identity rotation, where four zeros would
    // be no rotation at all.
    static engine::Quaternion GetQuaternion(std::string_view key, float x = 0, float y = 0, float z = 0, float w = 1);
    static void SetQuaternion(std::string_view key, float x, float y, float z, float w);
    // The default alpha is 0 too, so a missing colour reads as fully transparent black unless the
    // caller passes a default.
    static engine::Color GetColor(std::string_view key, float r = 0, float g = 0, float b = 0, float a = 0);
    static void SetColor(std::string_view key, float r, float g, float b, float a);

    // The setters, and getters that store a default, already call this; a separate call is needed
    // only after changing the store directly.
    static void Flush();

private:
    static std::string Dump(const engine::Json& j);
};

}  // namespace MorvLib::Core::Base::Utils
