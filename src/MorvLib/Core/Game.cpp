#include "MorvLib/Core/Game.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace MorvLib::Core {

using namespace Singleton::Interface;
using Logger::D;

std::unordered_map<std::type_index, ISingleton*>& Game::SingletonTypes() {
    static std::unordered_map<std::type_index, ISingleton*> map;
    return map;
}
std::vector<std::unique_ptr<ISingleton>>& Game::Singletons() {
    static std::vector<std::unique_ptr<ISingleton>> stack;
    return stack;
}
std::deque<ISingleton*>& Game::Updates() {
    static std::deque<ISingleton*> queue;
    return queue;
}
std::deque<ISingleton*>& Game::LateUpdates() {
    static std::deque<ISingleton*> queue;
    return queue;
}

ISingleton& Game::AddSingleton(std::unique_ptr<ISingleton> singleton) {
    ISingleton* s = singleton.get();
    std::type_index type(typeid(*s));
    if (SingletonTypes().count(type)) {
        throw std::runtime_error(std::string("already exist singleton: ") + s->TypeName());
    }
    SingletonTypes().emplace(type, s);
    Singletons().push_back(std::move(singleton));
    try {
        s->Register();
    } catch (...) {
        // Take the object back out, so Close never disposes another object through it.
        SingletonTypes().erase(type);
        auto owned = std::move(Singletons().back());
        Singletons().pop_back();
        throw;
    }
    if (auto* awake = dynamic_cast<ISingletonAwake*>(s)) awake->Awake();
    if (dynamic_cast<ISingletonUpdate*>(s)) Updates().push_back(s);
    if (dynamic_cast<ISingletonLateUpdate*>(s)) LateUpdates().push_back(s);
    return *s;
}

namespace {
template <class Interface, class Call>
void RunPass(std::deque<ISingleton*>& queue, Call&& call) {
    size_t n = queue.size();
    for (size_t i = 0; i < n && !queue.empty(); ++i) {
        ISingleton* s = queue.front();
        queue.pop_front();
        if (s->IsDisposed()) continue;
        auto* target = dynamic_cast<Interface*>(s);
        if (!target) continue;
        queue.push_back(s);
        try {
            call(*target);
        } catch (const std::exception& e) {
            D::Err(e);
        } catch (...) {
            // Whatever was thrown, the other singletons still run.
            D::Err(std::string(s->TypeName()) + ": an exception that is not a std::exception");
        }
    }
}
}  // namespace

void Game::Update() {
    RunPass<ISingletonUpdate>(Updates(), [](ISingletonUpdate& s) { s.Update(); });
}

void Game::LateUpdate() {
    RunPass<ISingletonLateUpdate>(LateUpdates(), [](ISingletonLateUpdate& s) { s.LateUpdate(); });
}

void Game::Close() {
    auto& stack = Singletons();
    // First every singleton is disposed, last registered first, while all of them still exist:
    // a Dispose may ask for any other one. One registered meanwhile is disposed too.
    for (size_t i = stack.size(); i-- > 0;) stack[i]->Destroy();
    for (size_t i = 0; i < stack.size(); ++i)
        if (!stack[i]->IsDisposed()) stack[i]->Destroy();
    // Then they are freed, once nothing points at them any more.
    auto owned = std::move(stack);
    stack.clear();
    Updates().clear();
    LateUpdates().clear();
    SingletonTypes().clear();
    while (!owned.empty()) owned.pop_back();
}

}  // namespace MorvLib::Core
