#pragma once
// Reactive streams: observables, observers, subjects and the operators the game uses.
//
//   subject.Where([](int v) { return v > 0; }).Select([](int v) { return v * 2; })
//          .Subscribe([](int v) { ... }).AddTo(*this);
//
// Everything runs on the main thread and is synchronous: a value is delivered to every
// subscriber, in subscription order, inside the call that emits it. Subscribing or disposing
// during a delivery is safe: a subscriber added during a delivery gets the next value, one
// disposed during it gets nothing more. A handler's exception reaches the emitter.
//
// A subscription is ended by disposing its Disposable; that is how a handler is removed (the
// function itself cannot be compared), and only the subscription that registered it ends.
//
// A subscription made for an object, Subscribe(owner, handler), is bound to it: its handlers are
// never called once the owner is destroyed (the shared rule of engine/core/LiveHandler.h; a
// subject drops such subscribers), and it ends when the owner is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"

namespace engine {

// The value of streams that carry no data (frames, timers, destruction).
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    // What the handlers act for: unbound, or an object after whose destruction nothing is called.
    LiveTarget owner{};

    void OnNext(const T& value) const {
        if (onNext && owner.alive()) onNext(value);
    }
    void OnCompleted() const {
        if (onCompleted && owner.alive()) onCompleted();
    }
    bool dead() const { return owner.dead(); }
};

template <class T>
class Observable;

namespace detail {
// Accepts a handler taking the value, or taking nothing.
template <class T, class F>
std::function<void(const T&)> MakeOnNext(F&& f) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(f));
    } else {
        static_assert(std::is_invocable_v<Fn&>, "a handler takes the stream's value or nothing");
        return [fn = Fn(std::forward<F>(f))](const T&) mutable { fn(); };
    }
}
}  // namespace detail

// The operators of every stream source. `Self` provides SubscribeObserver and AsObservable.
template <class Self, class T>
class ObservableOps {
public:
    // Subscribes a handler for each value (it may take the value or nothing), and optionally
    // one for the end of the stream.
    template <class F>
    Disposable Subscribe(F&& onNext) const {
        return self().SubscribeObserver(Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)), nullptr});
    }
    template <class F, class G>
        requires(!std::is_base_of_v<Object, std::remove_cvref_t<F>>)
    Disposable Subscribe(F&& onNext, G&& onCompleted) const {
        return self().SubscribeObserver(Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)),
                                                    std::function<void()>(std::forward<G>(onCompleted))});
    }
    // A handler bound to `owner` (a component or scene object): never called once the owner is
    // destroyed, and the subscription ends with it.
    template <class F>
    Disposable Subscribe(Object& owner, F&& onNext) const {
        Disposable d = self().SubscribeObserver(
            Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)), nullptr, LiveTarget(&owner)});
        d.AddTo(owner);
        return d;
    }

    // Values for which `predicate` holds.
    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // Each value mapped through `map`.
    template <class F>
    auto Select(F map) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    // All but the first `count` values (Skip(1) on a reactive property skips its current value).
    Observable<T> Skip(int count) const;
    // The first `count` values, then the end.
    Observable<T> Take(int count) const;
    // The first value, then the end.
    Observable<T> First() const { return Take(1); }
    // Values that differ from the one delivered before (the first always passes).
    Observable<T> DistinctUntilChanged() const;
    // The same values until `owner` is destroyed, then the end.
    Observable<T> TakeUntilDestroy(Object& owner) const;

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// A stream: a recipe that, for each subscriber, starts delivering values to it.
// A default Observable never delivers anything.
template <class T>
class Observable : public ObservableOps<Observable<T>, T> {
public:
    using SubscribeFn = std::function<Disposable(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : fn_(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}

    Disposable SubscribeObserver(Observer<T> observer) const {
        if (!fn_) return Disposable();
        return (*fn_)(std::move(observer));
    }
    const Observable& AsObservable() const { return *this; }

private:
    std::shared_ptr<const SubscribeFn> fn_;
};

namespace detail {

// The subscriber list of a subject.
template <class T>
class SubjectCore {
public:
    struct Node {
        int id;
        Observer<T> observer;
        bool active = true;
    };

    static Disposable Add(const std::shared_ptr<SubjectCore>& core, Observer<T> observer) {
        if (core->completed_) {
            observer.OnCompleted();
            return Disposable();
        }
        int id = core->nextId_++;
        core->nodes_.push_back(std::make_shared<Node>(Node{id, std::move(observer)}));
        std::weak_ptr<SubjectCore> weak = core;
        return Disposable::Create([weak, id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
    }

    void Remove(int id) {
        for (auto& node : nodes_) {
            if (node->id == id && node->active) {
                node->active = false;
                dirty_ = true;
                break;
            }
        }
        Compact();
    }

    // Delivers to the subscribers present when the delivery starts, in subscription order,
    // while `goOn()` holds.
    template <class GoOn>
    void Next(const T& value, GoOn&& goOn) {
        if (completed_) return;
        struct Depth {
            SubjectCore& c;
            explicit Depth(SubjectCore& core) : c(core) { ++c.depth_; }
            ~Depth() {
                --c.depth_;
                c.Compact();
            }
        } depth(*this);
        const size_t count = nodes_.size();
        for (size_t i = 0; i < count && i < nodes_.size(); ++i) {
            std::shared_ptr<Node> node = nodes_[i];
            if (!node->active) continue;
            if (node->observer.dead()) {
                // Bound to an object that is gone: dropped, never called.
                node->active = false;
                dirty_ = true;
                continue;
            }
            node->observer.OnNext(value);
            if (!goOn()) break;
        }
    }
    void Next(const T& value) {
        Next(value, [] { return true; });
    }

    void Complete() {
        if (completed_) return;
        completed_ = true;
        auto nodes = std::move(nodes_);
        nodes_.clear();
        for (auto& node : nodes) {
            if (!node->active) continue;
            node->active = false;
            node->observer.OnCompleted();
        }
    }

    bool completed() const { return completed_; }
    bool HasObservers() const {
        for (auto& node : nodes_)
            if (node->active) return true;
        return false;
    }

private:
    void Compact() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(nodes_, [](const std::shared_ptr<Node>& n) { return !n->active; });
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    int nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
    bool completed_ = false;
};

}  // namespace detail

// A stream that code pushes values into. A shared handle: copies are the same subject.
template <class T>
class Subject : public ObservableOps<Subject<T>, T> {
public:
    Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}

    void OnNext(const T& value) const {
        auto keep = core_;
        keep->Next(value);
    }
    // Ends the stream: every subscriber hears the end and is dropped; later values are ignored.
    void OnCompleted() const {
        auto keep = core_;
        keep->Complete();
    }
    bool HasObservers() const { return core_->HasObservers(); }
    bool IsCompleted() const { return core_->completed(); }

    Disposable SubscribeObserver(Observer<T> observer) const {
        return detail::SubjectCore<T>::Add(core_, std::move(observer));
    }
    Observable<T> AsObservable() const {
        auto core = core_;
        return Observable<T>([core](Observer<T> o) { return detail::SubjectCore<T>::Add(core, std::move(o)); });
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

// ---------------------------------------------------------------- operators

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::Where(std::function<bool(const T&)> predicate) const {
    Observable<T> source = self().AsObservable();
    return Observable<T>([source, predicate](Observer<T> down) {
        return source.SubscribeObserver(Observer<T>{[down, predicate](const T& v) {
                                                        if (predicate(v)) down.OnNext(v);
                                                    },
                                                    [down] { down.OnCompleted(); }});
    });
}

template <class Self, class T>
template <class F>
auto ObservableOps<Self, T>::Select(F map) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    Observable<T> source = self().AsObservable();
    return Observable<U>([source, map](Observer<U> down) {
        return source.SubscribeObserver(
            Observer<T>{[down, map](const T& v) mutable { down.OnNext(map(v)); }, [down] { down.OnCompleted(); }});
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::Skip(int count) const {
    Observable<T> source = self().AsObservable();
    return Observable<T>([source, count](Observer<T> down) {
        auto left = std::make_shared<int>(count);
        return source.SubscribeObserver(Observer<T>{[down, left](const T& v) {
                                                        if (*left > 0) {
                                                            --*left;
                                                            return;
                                                        }
                                                        down.OnNext(v);
                                                    },
                                                    [down] { down.OnCompleted(); }});
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::Take(int count) const {
    Observable<T> source = self().AsObservable();
    return Observable<T>([source, count](Observer<T> down) -> Disposable {
        if (count <= 0) {
            down.OnCompleted();
            return Disposable();
        }
        struct State {
            int left;
            bool done = false;
            Disposable upstream;
            Observer<T> down;
        };
        auto st = std::make_shared<State>(State{count, false, Disposable(), std::move(down)});
        Disposable up = source.SubscribeObserver(Observer<T>{
            [st](const T& v) {
                if (st->done) return;
                Observer<T> d = st->down;
                if (--st->left > 0) {
                    d.OnNext(v);
                    return;
                }
                st->done = true;
                d.OnNext(v);
                d.OnCompleted();
                st->upstream.Dispose();
                st->down = Observer<T>{};
            },
            [st] {
                if (st->done) return;
                st->done = true;
                Observer<T> d = std::move(st->down);
                st->down = Observer<T>{};
                d.OnCompleted();
            }});
        st->upstream = up;
        if (st->done) up.Dispose();  // it ended while subscribing (a property's current value)
        return Disposable::Create([st] {
            st->done = true;
            st->down = Observer<T>{};
            st->upstream.Dispose();
        });
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::DistinctUntilChanged() const {
    Observable<T> source = self().AsObservable();
    return Observable<T>([source](Observer<T> down) {
        auto last = std::make_shared<std::optional<T>>();
        return source.SubscribeObserver(Observer<T>{[down, last](const T& v) {
                                                        if (*last && **last == v) return;
                                                        *last = v;
                                                        down.OnNext(v);
                                                    },
                                                    [down] { down.OnCompleted(); }});
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::TakeUntilDestroy(Object& owner) const {
    Observable<T> source = self().AsObservable();
    Ref<Object> owned(owner);
    return Observable<T>([source, owned](Observer<T> down) -> Disposable {
        Object* target = owned.get();
        if (!target) {
            down.OnCompleted();
            return Disposable();
        }
        struct State {
            bool done = false;
            Disposable upstream;
            Disposable listener;
            Observer<T> down;
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        auto end = [st] {
            if (st->done) return;
            st->done = true;
            st->listener.Dispose();
            st->upstream.Dispose();
            Observer<T> d = std::move(st->down);
            st->down = Observer<T>{};
            d.OnCompleted();
        };
        st->listener = detail::WhenDestroyed(*target, end);
        st->upstream = source.SubscribeObserver(Observer<T>{[st](const T& v) {
                                                               if (!st->done) st->down.OnNext(v);
                                                           },
                                                           end});
        if (st->done) st->upstream.Dispose();
        return Disposable::Create([st] {
            st->done = true;
            st->listener.Dispose();
            st->upstream.Dispose();
            st->down = Observer<T>{};
        });
    });
}

}  // namespace engine
