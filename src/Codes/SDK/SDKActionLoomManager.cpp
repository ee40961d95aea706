/*
 * Holds a process-wide queue of callbacks that any thread may fill and one main-thread component
 * empties. The mutex guards the queue alone; the instance is tracked separately, by instance_ for
 * the main thread and by the atomic live_ for others. Three actions queued together therefore take
 * three frames to run.
 */
#include "Codes/SDK/SDKActionLoomManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Codes::SDK {

// A function-local static is built on first use, so code running during static initialisation can
// already queue.
std::mutex& SDKActionLoomManager::QueueLock() {
    static std::mutex lock;
    return lock;
}

std::deque<std::function<void()>>& SDKActionLoomManager::Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

SDKActionLoomManager* SDKActionLoomManager::Instance() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    // Other threads get only the atomic pointer; with no engine running, the main thread takes
    // this path too.
    if (!current || !current->IsMainThread()) {
        if (SDKActionLoomManager* live = live_.load(std::memory_order_acquire)) return live;
        throw std::logic_error("SDKActionLoomManager.Instance: the instance is created on the main thread only");
    }
    if (!instance_) {
        engine::GameObject& go = engine::GameObject::Create("[SDKActionLoomManager]");
        auto& component = go.AddComponent<SDKActionLoomManager>();
        engine::DontDestroyOnLoad(go);
        instance_ = &component;
        live_.store(&component, std::memory_order_release);
    }
    return instance_.get();
}

void SDKActionLoomManager::Initialize() { engine::Log::Info("SDKActionLoomManager Initialize"); }

void SDKActionLoomManager::AddAction(std::function<void()> action) {
    // An empty function would throw when Update called it.
    if (!action) return;
    std::lock_guard<std::mutex> guard(QueueLock());
    Queue().push_back(std::move(action));
}

size_t SDKActionLoomManager::QueuedCount() {
    std::lock_guard<std::mutex> guard(QueueLock());
    return Queue().size();
}

void SDKActionLoomManager::Update() {
    // Only the instance drains the queue, so the rate stays one action per frame.
    if (instance_.get() != this) return;
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> guard(QueueLock());
        if (Queue().empty()) return;
        // The action is moved out under the lock but called after it is released: an action may
        // itself call AddAction, and locking this non-recursive mutex twice would deadlock.
        action = std::move(Queue().front());
        Queue().pop_front();
    }
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("SDKActionLoomManager: an action failed with an unknown exception");
    }
}

void SDKActionLoomManager::OnDestroy() {
    // A component that is no longer the live one must not clear its successor's pointer.
    if (live_.load(std::memory_order_acquire) == this) live_.store(nullptr, std::memory_order_release);
}

void SDKActionLoomManager::ResetForTests() {
    {
        std::lock_guard<std::mutex> guard(QueueLock());
        Queue().clear();
    }
    instance_ = nullptr;
    live_.store(nullptr, std::memory_order_release);
}

}  // namespace Codes::SDK
