/*
 * Keeps one process-wide table from method name to the entries registered under it, one entry per
 * component type. Add fills it, and Send walks an object's components and picks at most one entry
 * for each. Registration order matters, because it decides between several base types that fit.
 */
#include "engine/animator/MethodRegistry.h"

#include <map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
struct Entry {
    std::type_index type;
    std::function<bool(Component&)> fits;
    MethodRegistry::Call call;
};
// Built on first use, so registrations made during static initialisation work in any order;
// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::vector<Entry>, std::less<>>& Methods() {
    static std::map<std::string, std::vector<Entry>, std::less<>> methods;
    return methods;
}
}  // namespace

void MethodRegistry::Add(std::string_view method, std::type_index type, std::function<bool(Component&)> fits,
                         Call call) {
    auto& list = Methods()[std::string(method)];
    for (auto& e : list) {
        // Replacing in place keeps the entry's position, and so its rank in Send's fallback
        // search.
        if (e.type == type) {
            e.fits = std::move(fits);
            e.call = std::move(call);
            return;
        }
    }
    list.push_back({type, std::move(fits), std::move(call)});
}

// Exact type only: false for a type whose base alone registered the method, though Send would
// still call it.
bool MethodRegistry::Has(std::type_index type, std::string_view method) {
    auto it = Methods().find(method);
    if (it == Methods().end()) return false;
    for (auto& e : it->second)
        if (e.type == type) return true;
    return false;
}

void MethodRegistry::Unregister(std::type_index type, std::string_view method) {
    auto it = Methods().find(method);
    if (it == Methods().end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return e.type == type; });
}

int MethodRegistry::Send(GameObject& object, std::string_view method, const AnimationEvent& event) {
    auto it = Methods().find(method);
    if (it == Methods().end()) return 0;
    // Copies: a called method may register others or change the object's components.
    std::vector<Entry> entries = it->second;
    std::vector<Ref<Component>> components;
    for (Component* c : object.components()) components.emplace_back(c);
    int called = 0;
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        const Entry* chosen = nullptr;
        for (auto& e : entries) {
            if (e.type == std::type_index(typeid(*c))) {
                chosen = &e;
                break;
            }
        }
        if (!chosen) {
            for (auto& e : entries) {
                if (e.fits(*c)) {
                    chosen = &e;
                    break;
                }
            }
        }
        if (!chosen) continue;
        chosen->call(*c, event);
        ++called;
    }
    return called;
}

}  // namespace engine
