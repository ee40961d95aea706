/*
 * Reads and writes typed settings through the current settings store and saves after each write.
 * Int, float and string go to the store directly, bool travels as an int, and the vector,
 * quaternion and colour methods go through the JSON templates, which end in GetString and
 * SetString. The conversions in the engine namespace give those templates the JSON form of the
 * math types.
 */
#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"

namespace engine {
// A list of pairs that each begin with a string becomes a JSON object, here with the members x and
// y. These member names are the saved format, so renaming one makes stored values unreadable.
void to_json(nlohmann::ordered_json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
// at() throws when a member is missing, so incomplete text raises an exception instead of giving a
// half-filled vector. The other from_json functions do the same.
void from_json(const nlohmann::ordered_json& j, Vector2& v) { v = Vector2(j.at("x").get<float>(), j.at("y").get<float>()); }
void to_json(nlohmann::ordered_json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void from_json(const nlohmann::ordered_json& j, Vector3& v) {
    v = Vector3(j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>());
}
void to_json(nlohmann::ordered_json& j, const Vector4& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
void from_json(const nlohmann::ordered_json& j, Vector4& v) {
    v = Vector4(j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>(), j.at("w").get<float>());
}
void to_json(nlohmann::ordered_json& j, const Quaternion& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
void from_json(const nlohmann::ordered_json& j, Quaternion& v) {
    v = Quaternion(j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>(), j.at("w").get<float>());
}
void to_json(nlohmann::ordered_json& j, const Color& v) { j = {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
void from_json(const nlohmann::ordered_json& j, Color& v) {
    v = Color(j.at("r").get<float>(), j.at("g").get<float>(), j.at("b").get<float>(), j.at("a").get<float>());
}
}  // namespace engine

namespace MorvLib::Core::Base::Utils {

namespace {
// Asks for the current store on each use and keeps no reference, so a change of the current store
// takes effect at the next call.
engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
}  // namespace

void PlayerPrefsUtility::Flush() { Store().Save(); }
std::string PlayerPrefsUtility::Dump(const engine::Json& j) { return engine::DumpCompact(j); }

// A read can write: a missing key is set to the default and saved first. Later calls with another
// default then return the stored number, so the first default used for a key wins. GetFloat and
// GetString follow the same steps.
int PlayerPrefsUtility::GetInt(std::string_view key, int defaultValue) {
    if (!Store().HasKey(key)) {
        Store().SetInt(key, defaultValue);
        Flush();
    }
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefsUtility::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    Flush();
}
float PlayerPrefsUtility::GetFloat(std::string_view key, float defaultValue) {
    if (!Store().HasKey(key)) {
        Store().SetFloat(key, defaultValue);
        Flush();
    }
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefsUtility::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Flush();
}
std::string PlayerPrefsUtility::GetString(std::string_view key, std::string_view defaultValue) {
    if (!Store().HasKey(key)) {
        Store().SetString(key, defaultValue);
        Flush();
    }
    return Store().GetString(key, defaultValue);
}
void PlayerPrefsUtility::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Flush();
}
// Shares the int entry of the same key: a stored 2 reads as false, even when the default is true.
bool PlayerPrefsUtility::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void PlayerPrefsUtility::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// The components serve as the default and matter only while the key is missing; a stored vector
// replaces them all together, not one by one.
engine::Vector2 PlayerPrefsUtility::GetVector2(std::string_view key, float x, float y) {
    return Get<engine::Vector2>(key, engine::Vector2(x, y));
}
void PlayerPrefsUtility::SetVector2(std::string_view key, float x, float y) { Set(key, engine::Vector2(x, y)); }
engine::Vector3 PlayerPrefsUtility::GetVector3(std::string_view key, float x, float y, float z) {
    return Get<engine::Vector3>(key, engine::Vector3(x, y, z));
}
void PlayerPrefsUtility::SetVector3(std::string_view key, float x, float y, float z) {
    Set(key, engine::Vector3(x, y, z));
}
engine::Vector4 PlayerPrefsUtility::GetVector4(std::string_view key, float x, float y, float z, float w) {
    return Get<engine::Vector4>(key, engine::Vector4(x, y, z, w));
}
void PlayerPrefsUtility::SetVector4(std::string_view key, float x, float y, float z, float w) {
    Set(key, engine::Vector4(x, y, z, w));
}
// Components pass in x, y, z, w order, matching the constructor call in from_json.
engine::Quaternion PlayerPrefsUtility::GetQuaternion(std::string_view key, float x, float y, float z, float w) {
    return Get<engine::Quaternion>(key, engine::Quaternion(x, y, z, w));
}
void PlayerPrefsUtility::SetQuaternion(std::string_view key, float x, float y, float z, float w) {
    Set(key, engine::Quaternion(x, y, z, w));
}
engine::Color PlayerPrefsUtility::GetColor(std::string_view key, float r, float g, float b, float a) {
    return Get<engine::Color>(key, engine::Color(r, g, b, a));
}
void PlayerPrefsUtility::SetColor(std::string_view key, float r, float g, float b, float a) {
    Set(key, engine::Color(r, g, b, a));
}

}  // namespace MorvLib::Core::Base::Utils
