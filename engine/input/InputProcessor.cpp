/*
 * Parses "Name(a=1),Other" texts, keeps the process-wide table of processor factories and writes
 * textual parameters into typed fields. The parts are made to chain: a parsed name goes to Create,
 * the new processor lists its fields through DescribeParameters, and Set stores each parsed value
 * in one of them. Parameter and processor names are matched without regard to case, and malformed
 * text ends in std::invalid_argument.
 */
#include "engine/input/InputProcessor.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/input/detail/InputText.h"

namespace engine {

using input_detail::EqualsIgnoreCase;
using input_detail::Trim;

// ---------------------------------------------------------------- parameters

void InputParameters::Field(std::string_view name, float& value) { entries_.push_back({std::string(name), &value}); }
// An entry holds the address of the caller's field, so the described object must outlive this
// list. Each overload fills just the pointer of its own type, and Set tells the types apart by
// that.
void InputParameters::Field(std::string_view name, int& value) {
    entries_.push_back({std::string(name), nullptr, &value});
}
void InputParameters::Field(std::string_view name, bool& value) {
    entries_.push_back({std::string(name), nullptr, nullptr, &value});
}

// The first entry whose name matches takes the value. Each branch checks the whole text before it
// stores, so a throw leaves the field as it was.
void InputParameters::Set(std::string_view owner, std::string_view name, std::string_view text) {
    for (auto& e : entries_) {
        if (!EqualsIgnoreCase(e.name, name)) continue;
        std::string t(Trim(text));
        auto bad = [&](const char* kind) {
            return std::invalid_argument("parameter '" + std::string(name) + "' of '" + std::string(owner) +
                                         "' needs " + kind + ", not '" + t + "'");
        };
        if (e.b) {
            if (EqualsIgnoreCase(t, "true") || t == "1") *e.b = true;
            else if (EqualsIgnoreCase(t, "false") || t == "0") *e.b = false;
            else throw bad("true or false");
        } else if (e.i) {
            int v = 0;
            // The whole text must be used up: "12" is stored, while "12px" and "1.5" stop early
            // and are refused. A leading '+' and a value too large for int are refused too.
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (t.empty() || ec != std::errc() || p != t.data() + t.size()) throw bad("a whole number");
            *e.i = v;
        } else {
            char* end = nullptr;
            float v = std::strtof(t.c_str(), &end);
            // strtof turns 1e99 into infinity and reads "inf" and "nan" as well; the isfinite test
            // refuses them all.
            if (t.empty() || *end != '\0' || !std::isfinite(v)) throw bad("a number");
            *e.f = v;
        }
        return;
    }
    throw std::invalid_argument("'" + std::string(owner) + "' has no parameter '" + std::string(name) + "'");
}

// ---------------------------------------------------------------- registry

namespace {
struct Registry {
    std::map<std::string, InputProcessors::Factory, std::less<>> factories;
    Registry() {
        factories["NormalizeVector2"] = [] {
            return std::unique_ptr<InputProcessor>(std::make_unique<NormalizeVector2Processor>());
        };
    }
};
Registry& R() {
    static Registry r;
    return r;
}
// The map orders its keys with case, so a lookup that ignores case has to walk them. The pointer
// is good until that entry is erased.
const InputProcessors::Factory* FindFactory(std::string_view name) {
    for (auto& [key, factory] : R().factories)
        if (EqualsIgnoreCase(key, name)) return &factory;
    return nullptr;
}
}  // namespace

void InputProcessors::Register(std::string name, Factory factory) {
    if (name.empty() || !factory) throw std::invalid_argument("a processor needs a name and a factory");
    // Drops an entry that differs just in case, which the assignment below would leave beside the
    // new one: registering "StickMove" over "stickmove" leaves one entry.
    Unregister(name);
    R().factories[std::move(name)] = std::move(factory);
}

void InputProcessors::Unregister(std::string_view name) {
    for (auto it = R().factories.begin(); it != R().factories.end(); ++it)
        if (EqualsIgnoreCase(it->first, name)) {
            R().factories.erase(it);
            return;
        }
}

bool InputProcessors::Has(std::string_view name) { return FindFactory(name) != nullptr; }

std::unique_ptr<InputProcessor> InputProcessors::Create(std::string_view name) {
    const Factory* f = FindFactory(name);
    return f ? (*f)() : nullptr;
}

// ---------------------------------------------------------------- "Name(a=1),Other" lists

std::vector<NameAndParameters> ParseNameAndParameters(std::string_view text, std::string_view what) {
    std::vector<NameAndParameters> out;
    auto fail = [&](const std::string& why) {
        return std::invalid_argument(std::string(what) + " '" + std::string(text) + "': " + why);
    };
    // For "StickMove(deadZoneValue=0.2),Other" the first pass stops at '(' and yields one
    // parameter; the second reads to the end of the text. Blank text yields an empty list.
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && text[i] != '(' && text[i] != ',' && text[i] != ';') ++i;
        std::string name(Trim(text.substr(start, i - start)));
        NameAndParameters item;
        item.name = name;
        if (i < text.size() && text[i] == '(') {
            // The first ')' closes the list, so a value cannot contain one. A ';' in here is part
            // of a value, as parameters are split at ',' alone.
            size_t close = text.find(')', i);
            if (close == std::string_view::npos) throw fail("a '(' is not closed");
            std::string_view inside = text.substr(i + 1, close - i - 1);
            if (!Trim(inside).empty()) {
                for (std::string_view part : input_detail::Split(inside, ',')) {
                    // Cut at the first '=': "a=1=2" gives key "a" and value "1=2", and "a=" gives
                    // an empty value.
                    size_t eq = part.find('=');
                    if (eq == std::string_view::npos) throw fail("parameter '" + std::string(Trim(part)) + "' has no '='");
                    std::string key(Trim(part.substr(0, eq)));
                    std::string value(Trim(part.substr(eq + 1)));
                    if (key.empty()) throw fail("a parameter has no name");
                    item.parameters.emplace_back(std::move(key), std::move(value));
                }
            }
            i = close + 1;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        }
        if (i < text.size() && text[i] != ',' && text[i] != ';') throw fail("unexpected text after ')'");
        if (item.name.empty()) {
            if (!item.parameters.empty()) throw fail("parameters without a name");
            if (i < text.size()) throw fail("an empty entry");
        } else {
            out.push_back(std::move(item));
        }
        if (i < text.size()) {
            ++i;  // the separator
            // Without this test "A," would end the loop quietly with one entry.
            if (Trim(text.substr(i)).empty()) throw fail("an empty entry at the end");
        }
    }
    return out;
}

}  // namespace engine
