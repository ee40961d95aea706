#pragma once
// Blackboards: typed variables by name, shared by the nodes and tasks of a graph.
//
//   Blackboard bb;
//   bb.AddVariable<int>("GameLinkId", 3);
//   bb.SetValue("Target", EGameLinkProgress::Prepared);   // adds the variable when missing
//   int id = bb.GetValue<int>("GameLinkId");              // T{} when missing
//
// A variable's type is fixed when it is added: int, float, bool, std::string, any enum, object
// references (Ref<T>, which reads empty once the object is gone) and asset references
// (std::shared_ptr<TAsset>) all work the same way. Reading a variable as another type gives
// nothing; writing another type is refused with an error naming the variable and both types.
//
// Tasks read their inputs through BBParameter<T>: either a value of its own, or the name of a
// blackboard variable ("bound"), or nothing at all ("none", a missing parameter).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Format.h"

namespace engine {

namespace detail {
// Pointer-like values can be null: raw pointers, shared_ptr, Ref and optional.
template <class T>
struct Nullable : std::false_type {};
template <class T>
struct Nullable<T*> : std::true_type {};
template <class T>
struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct Nullable<Ref<T>> : std::true_type {};
template <class T>
struct Nullable<std::optional<T>> : std::true_type {};

template <class T>
bool IsNullValue(const T& value) {
    if constexpr (Nullable<T>::value) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

// The text of a value in logs and task descriptions.
template <class T>
std::string ValueText(const T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_convertible_v<const U&, std::string_view>) {
        return ToText(value);
    } else if constexpr (Nullable<U>::value) {
        return IsNullValue(value) ? std::string("null") : std::string("[object]");
    } else {
        return "[value]";
    }
}
}  // namespace detail

template <class T>
class VariableOf;

// One named variable of a blackboard.
class Variable {
public:
    explicit Variable(std::string name) : name_(std::move(name)) {}
    virtual ~Variable() = default;
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    const std::string& name() const { return name_; }
    virtual std::type_index type() const = 0;
    // True for a pointer-like variable that holds nothing (or whose object is gone).
    virtual bool isNull() const = 0;
    virtual std::string ToString() const = 0;

    template <class T>
    VariableOf<T>* As() {
        return dynamic_cast<VariableOf<T>*>(this);
    }
    template <class T>
    const VariableOf<T>* As() const {
        return dynamic_cast<const VariableOf<T>*>(this);
    }

private:
    std::string name_;
};

template <class T>
class VariableOf final : public Variable {
public:
    VariableOf(std::string name, T value) : Variable(std::move(name)), value(std::move(value)) {}
    std::type_index type() const override { return typeid(T); }
    bool isNull() const override { return detail::IsNullValue(value); }
    std::string ToString() const override { return detail::ValueText(value); }

    T value;
};

class Blackboard {
public:
    Blackboard() = default;
    explicit Blackboard(std::string name) : name_(std::move(name)) {}
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Adds a variable, or replaces the one of the same name (keeping its place in the order).
    template <class T>
    VariableOf<T>& AddVariable(std::string name, T value = T{}) {
        auto variable = std::make_unique<VariableOf<T>>(name, std::move(value));
        VariableOf<T>& result = *variable;
        for (auto& v : variables_) {
            if (v->name() == name) {
                v = std::move(variable);
                return result;
            }
        }
        variables_.push_back(std::move(variable));
        return result;
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    Variable* Find(std::string_view name);
    const Variable* Find(std::string_view name) const;
    // The variable when it exists and holds a T.
    template <class T>
    VariableOf<T>* Find(std::string_view name) {
        Variable* v = Find(name);
        return v ? v->As<T>() : nullptr;
    }
    template <class T>
    const VariableOf<T>* Find(std::string_view name) const {
        const Variable* v = Find(name);
        return v ? v->As<T>() : nullptr;
    }

    // The value, or nothing when the variable is missing or holds another type.
    template <class T>
    std::optional<T> TryGetValue(std::string_view name) const {
        if (const VariableOf<T>* v = Find<T>(name)) return v->value;
        return std::nullopt;
    }
    // The value, or T{} when the variable is missing or holds another type.
    template <class T>
    T GetValue(std::string_view name) const {
        if (const VariableOf<T>* v = Find<T>(name)) return v->value;
        return T{};
    }
    // Writes the value, adding the variable when it is missing. Refused (false, with an error
    // naming the variable) when the variable holds another type.
    template <class T>
    bool SetValue(std::string_view name, T value) {
        Variable* v = Find(name);
        if (!v) {
            AddVariable<T>(std::string(name), std::move(value));
            return true;
        }
        auto* typed = v->As<T>();
        if (!typed) {
            ReportTypeMismatch(name, v->type(), typeid(T));
            return false;
        }
        typed->value = std::move(value);
        return true;
    }

    bool Remove(std::string_view name);
    void Clear() { variables_.clear(); }
    // In the order they were added.
    const std::vector<std::unique_ptr<Variable>>& variables() const { return variables_; }

private:
    void ReportTypeMismatch(std::string_view name, std::type_index have, std::type_index wanted) const;

    std::string name_;
    std::vector<std::unique_ptr<Variable>> variables_;
};

// A task's input or output: its own value, a blackboard variable by name, or none.
class BBParameterBase {
public:
    virtual ~BBParameterBase() = default;

    // The variable name when bound, else empty.
    const std::string& name() const { return name_; }
    bool isBound() const { return !name_.empty(); }
    // Neither a value of its own nor a variable name: a missing parameter.
    bool isNone() const { return !isBound() && !hasValue_; }
    // No usable value: none, bound to a variable the blackboard does not have (or of another
    // type), or a null object / asset reference.
    virtual bool isNull() const = 0;

    // The blackboard a bound parameter reads and writes (tasks set it before each call).
    void Bind(Blackboard* blackboard) { blackboard_ = blackboard; }
    Blackboard* blackboard() const { return blackboard_; }

    // "$name" when bound, the value's text otherwise, "NONE" when none.
    virtual std::string ToString() const = 0;

protected:
    std::string name_;
    bool hasValue_ = false;
    Blackboard* blackboard_ = nullptr;
};

template <class T>
class BBParameter : public BBParameterBase {
public:
    BBParameter() = default;
    BBParameter(T value) : value_(std::move(value)) { hasValue_ = true; }
    // A parameter that reads and writes the blackboard variable `name`.
    static BBParameter Bound(std::string name) {
        BBParameter p;
        p.name_ = std::move(name);
        return p;
    }

    // The bound variable's value (T{} when it is missing), else the own value.
    T value() const {
        if (isBound()) {
            if (const VariableOf<T>* v = variable()) return v->value;
            return T{};
        }
        return value_;
    }
    // Writes the bound variable (adding it to the blackboard when missing), else the own value.
    // A bound parameter without a blackboard keeps nothing: the write is logged as an error.
    void SetValue(T value) {
        if (isBound()) {
            if (!blackboard_) {
                Log::Error("Blackboard parameter '" + name_ + "' has no blackboard to write to");
                return;
            }
            blackboard_->SetValue<T>(name_, std::move(value));
            return;
        }
        value_ = std::move(value);
        hasValue_ = true;
    }
    // Makes the parameter a plain value again / binds it to another variable.
    void SetName(std::string name) { name_ = std::move(name); }

    const VariableOf<T>* variable() const { return blackboard_ && isBound() ? blackboard_->Find<T>(name_) : nullptr; }

    bool isNull() const override {
        if (isBound()) {
            const VariableOf<T>* v = variable();
            return !v || detail::IsNullValue(v->value);
        }
        return !hasValue_ || detail::IsNullValue(value_);
    }
    std::string ToString() const override {
        if (isBound()) return "$" + name_;
        if (!hasValue_) return "NONE";
        return detail::ValueText(value_);
    }

private:
    T value_{};
};

}  // namespace engine
