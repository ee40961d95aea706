#pragma once
// SimpleObjectPool: recycles plain objects by their run-time type. Fetch hands out the oldest
// queued object of the type, or a new one made by its default constructor; Recycle queues an
// object under its run-time type while that queue holds 1000 objects or fewer (so at most 1001
// are kept) and drops it otherwise. Objects are not reset: the caller clears them. Main thread.
#include <cstddef>
#include <deque>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "MorvLib/Core/Singleton/Singleton.h"

namespace MorvLib::Core::Pool {

class SimpleObjectPool : public Singleton::Singleton<SimpleObjectPool> {
public:
    MORV_SINGLETON_NAME(SimpleObjectPool)

    static constexpr size_t kKeepWhileAtMost = 1000;

    template <class T>
    std::unique_ptr<T> Fetch() {
        auto it = _pool.find(std::type_index(typeid(T)));
        if (it != _pool.end() && !it->second.empty()) {
            std::unique_ptr<Held> held = std::move(it->second.front());
            it->second.pop_front();
            // The queue of T holds objects whose run-time type is exactly T.
            return std::unique_ptr<T>(static_cast<T*>(held->Release()));
        }
        return std::make_unique<T>();
    }

    // A null object is ignored.
    template <class T>
    void Recycle(std::unique_ptr<T> obj) {
        if (!obj) return;
        std::type_index type = typeid(T);
        void* mostDerived = obj.get();
        if constexpr (std::is_polymorphic_v<T>) {
            type = std::type_index(typeid(*obj));
            mostDerived = dynamic_cast<void*>(obj.get());
        }
        auto& queue = _pool[type];
        if (queue.size() > kKeepWhileAtMost) return;  // dropped: obj deletes it
        queue.push_back(std::make_unique<HeldAs<T>>(std::move(obj), mostDerived));
    }

    // Objects queued for exactly this run-time type.
    template <class T>
    size_t QueuedCount() const {
        auto it = _pool.find(std::type_index(typeid(T)));
        return it == _pool.end() ? 0 : it->second.size();
    }

private:
    struct Held {
        explicit Held(void* object) : mostDerived(object) {}
        virtual ~Held() = default;
        // Gives up ownership; the pointer to the whole object.
        virtual void* Release() = 0;
        void* mostDerived;
    };
    template <class T>
    struct HeldAs final : Held {
        HeldAs(std::unique_ptr<T> p, void* whole) : Held(whole), object(std::move(p)) {}
        void* Release() override {
            (void)object.release();
            return mostDerived;
        }
        std::unique_ptr<T> object;
    };

    std::unordered_map<std::type_index, std::deque<std::unique_ptr<Held>>> _pool;
};

}  // namespace MorvLib::Core::Pool
