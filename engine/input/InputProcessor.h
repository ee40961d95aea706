#pragma once
// Processors: value transforms on a binding or an action, named in a description with their
// parameters ("NormalizeVector2", "StickMove(deadZoneValue=0.2)").
//
// The registry is process-wide: register a game processor once at load, before any asset that
// names it is built. "NormalizeVector2" is built in.
//
//   struct StickMove : engine::InputProcessor {
//       float deadZoneValue = 0.1f;
//       ValueType valueType() const override { return ValueType::Vector2; }
//       Vector2 Process(Vector2 v, const InputControl*) override { ... }
//       void DescribeParameters(InputParameters& p) override { p.Field("deadZoneValue", deadZoneValue); }
//   };
//   engine::InputProcessors::Register<StickMove>("StickMove");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class InputControl;

// The parameter fields of a processor or interaction, set by name from a description.
class InputParameters {
public:
    void Field(std::string_view name, float& value);
    void Field(std::string_view name, int& value);
    void Field(std::string_view name, bool& value);

    // Sets the field `name` from text; throws std::invalid_argument for an unknown name or a bad value.
    void Set(std::string_view owner, std::string_view name, std::string_view text);

private:
    struct Entry {
        std::string name;
        float* f = nullptr;
        int* i = nullptr;
        bool* b = nullptr;
    };
    std::vector<Entry> entries_;
};

class InputProcessor {
public:
    enum class ValueType { Float, Vector2 };
    virtual ~InputProcessor() = default;
    virtual ValueType valueType() const = 0;
    virtual float Process(float value, const InputControl* control) { return value; }
    virtual Vector2 Process(Vector2 value, const InputControl* control) { return value; }
    virtual void DescribeParameters(InputParameters& parameters) {}
};

// Gives a 2D value length 1 (zero stays zero).
class NormalizeVector2Processor : public InputProcessor {
public:
    ValueType valueType() const override { return ValueType::Vector2; }
    Vector2 Process(Vector2 value, const InputControl* control) override { return value.normalized(); }
};

class InputProcessors {
public:
    using Factory = std::function<std::unique_ptr<InputProcessor>()>;
    // Registers (or replaces) the processor called `name`.
    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::unique_ptr<InputProcessor>(std::make_unique<T>()); });
    }
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    // A new processor of that name, or null when none is registered.
    static std::unique_ptr<InputProcessor> Create(std::string_view name);
};

// "Name(a=1,b=2)" parts of an interactions or processors text.
struct NameAndParameters {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};
// Parses a list separated by ',' or ';' (outside parentheses); throws std::invalid_argument
// naming `what` on a malformed text.
std::vector<NameAndParameters> ParseNameAndParameters(std::string_view text, std::string_view what);

}  // namespace engine
