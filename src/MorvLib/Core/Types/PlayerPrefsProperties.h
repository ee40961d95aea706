/*
 * Joins a reactive value to a key-value store through two functors given as template arguments,
 * one that reads and one that writes. The constructor calls the reader once and then subscribes
 * the writer, so later traffic runs from the property to the store and not back: a key changed by
 * other code does not reach a living property. The functors in detail adapt each value type to the
 * utility's calls, and the aliases at the end pair each reader with its matching writer.
 */
#pragma once
// Preference properties: a reactive value bound to one settings key. Constructing one reads the key
// (storing the default when it is missing) and writes the value back once; after that every
// distinct value set is written and flushed.
#include <string>
#include <vector>

#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"

namespace MorvLib::Core::Types {

// Read is called as (key, default) and returns the value; Write is called as (key, value). Both
// are built anew for each call, so they cannot carry state.
template <class T, class Read, class Write>
class PlayerPrefsProperty : public engine::ReactiveProperty<T> {
public:
    PlayerPrefsProperty(std::string key, const T& defaultValue) : key_(std::move(key)) {
        // Must come before the subscription, which passes the current value on at once:
        // subscribing first would overwrite the stored value before it was read.
        this->SetValue(Read{}(key_, defaultValue));
        // The lambda holds its own copy of the key and does not refer to this object.
        writer_ = this->Subscribe([k = key_](const T& v) { Write{}(k, v); });
    }
    ~PlayerPrefsProperty() { writer_.Dispose(); }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    engine::Disposable writer_;
};

namespace detail {
using Utils = Base::Utils::PlayerPrefsUtility;
struct ReadBool {
    // Booleans are stored as the integers 1 and 0. Only 1 reads as true, so a stored 2 gives
    // false.
    bool operator()(const std::string& k, bool d) const { return Utils::GetInt(k, d ? 1 : 0) == 1; }
};
struct WriteBool {
    void operator()(const std::string& k, bool v) const { Utils::SetInt(k, v ? 1 : 0); }
};
struct ReadFloat {
    float operator()(const std::string& k, float d) const { return Utils::GetFloat(k, d); }
};
struct WriteFloat {
    void operator()(const std::string& k, float v) const { Utils::SetFloat(k, v); }
};
struct ReadVector2 {
    engine::Vector2 operator()(const std::string& k, const engine::Vector2& d) const { return Utils::GetVector2(k, d.x, d.y); }
};
struct WriteVector2 {
    void operator()(const std::string& k, const engine::Vector2& v) const { Utils::SetVector2(k, v.x, v.y); }
};
struct ReadVector3 {
    engine::Vector3 operator()(const std::string& k, const engine::Vector3& d) const {
        return Utils::GetVector3(k, d.x, d.y, d.z);
    }
};
struct WriteVector3 {
    void operator()(const std::string& k, const engine::Vector3& v) const { Utils::SetVector3(k, v.x, v.y, v.z); }
};
template <class T>
struct ReadList {
    std::vector<T> operator()(const std::string& k, const std::vector<T>& d) const { return Utils::GetList<T>(k, d); }
};
template <class T>
struct WriteList {
    void operator()(const std::string& k, const std::vector<T>& v) const { Utils::SetList<T>(k, v); }
};
template <class T>
struct ReadObject {
    T operator()(const std::string& k, const T& d) const { return Utils::GetObject<T>(k, d); }
};
template <class T>
struct WriteObject {
    void operator()(const std::string& k, const T& v) const { Utils::SetObject<T>(k, v); }
};
}  // namespace detail

using PlayerPrefsBoolProperty = PlayerPrefsProperty<bool, detail::ReadBool, detail::WriteBool>;
using PlayerPrefsFloatProperty = PlayerPrefsProperty<float, detail::ReadFloat, detail::WriteFloat>;
using PlayerPrefsVector2Property = PlayerPrefsProperty<engine::Vector2, detail::ReadVector2, detail::WriteVector2>;
using PlayerPrefsVector3Property = PlayerPrefsProperty<engine::Vector3, detail::ReadVector3, detail::WriteVector3>;
// T is the element type, not the value type: with int the property holds a std::vector<int>.
template <class T>
using PlayerPrefsListProperty = PlayerPrefsProperty<std::vector<T>, detail::ReadList<T>, detail::WriteList<T>>;
template <class T>
using PlayerPrefsObjectProperty = PlayerPrefsProperty<T, detail::ReadObject<T>, detail::WriteObject<T>>;

}  // namespace MorvLib::Core::Types
