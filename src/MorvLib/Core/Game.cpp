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
std::vector<ISingleton*>& Game::Updates() {
    static std::vector<ISingleton*> queue;
    return queue;
}
std::vector<ISingleton*>& Game::LateUpdates() {
    static std::vector<ISingleton*> queue;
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
// Runs the pass's singletons in the queue's order. A disposed one leaves the queue; one added by a
// call goes in right after the singleton whose call added it and runs from the next pass on. The
// queue's next order is built in a list that takes turns with it (both keep their room), so a
// pass allocates nothing.
template <class Interface, class Call>
void RunPass(std::vector<ISingleton*>& queue, Call&& call) {
    static std::vector<ISingleton*> spare;
    static bool running = false;
    std::vector<ISingleton*> own;  // a pass run from inside one (no room is taken unless it is)
    std::vector<ISingleton*>& next = running ? own : spare;
    const bool outer = !running;
    running = true;
    struct Done {
        bool outer;
        ~Done() {
            if (outer) running = false;
        }
    } done{outer};
    next.clear();
    const size_t n = queue.size();
    for (size_t i = 0; i < n; ++i) {
        ISingleton* s = queue[i];
        if (s->IsDisposed()) continue;
        auto* target = dynamic_cast<Interface*>(s);
        if (!target) continue;
        next.push_back(s);
        const size_t before = queue.size();
        try {
            call(*target);
        } catch (const std::exception& e) {
            D::Err(e);
        } catch (...) {
            // Whatever was thrown, the other singletons still run.
            D::Err(std::string(s->TypeName()) + ": an exception that is not a std::exception");
        }
        if (queue.size() < before) {  // the game closed meanwhile: the queue stays as it was left
            next.clear();
            return;
        }
        next.insert(next.end(), queue.begin() + static_cast<std::ptrdiff_t>(before), queue.end());
        queue.resize(before);
    }
    queue.swap(next);
    next.clear();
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
