#pragma once
// A value that tells its subscribers when it changes.
//
//   ReactiveProperty<int> count{0};
//   count.Subscribe([](int v) { ... }).AddTo(*this);   // called at once with 0
//   count.SetValue(1);                                   // called with 1
//   count.SetValue(1);                                   // nothing: the value did not change
//
// A new subscriber is called at once with the current value, then with each value that
// differs (operator==; floats compare exactly) from the one before. Subscribers are called in
// subscription order, inside SetValue. A subscriber may set the property again (or another
// one) during the notification: that nested value reaches every subscriber before SetValue
// returns, and the outer notification stops there, so no subscriber is left with a value the
// property no longer holds.
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/rx/Observable.h"

namespace engine {

template <class T>
class ReactiveProperty : public ObservableOps<ReactiveProperty<T>, T> {
public:
    ReactiveProperty() : core_(std::make_shared<Core>()) {}
    explicit ReactiveProperty(T initial) : core_(std::make_shared<Core>()) { core_->value = std::move(initial); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return core_->value; }
    // Stores the value and notifies when it differs from the current one.
    void SetValue(T value) {
        if (core_->value == value) return;
        core_->value = std::move(value);
        Publish();
    }
    // Stores the value and notifies even when it is the same.
    void SetValueAndForceNotify(T value) {
        core_->value = std::move(value);
        Publish();
    }

    // Ends every subscription (each hears the end); the value stays readable and settable,
    // and later subscribers only hear the end.
    void Dispose() {
        core_->disposed = true;
        auto keep = core_;
        keep->subject.Complete();
    }
    bool IsDisposed() const { return core_->disposed; }
    bool HasObservers() const { return core_->subject.HasObservers(); }

    Disposable SubscribeObserver(Observer<T> observer) const { return Core::Subscribe(core_, std::move(observer)); }
    Observable<T> AsObservable() const {
        auto core = core_;
        return Observable<T>([core](Observer<T> o) { return Core::Subscribe(core, std::move(o)); });
    }

private:
    struct Core {
        T value{};
        detail::SubjectCore<T> subject;
        uint64_t version = 0;
        bool disposed = false;

        static Disposable Subscribe(const std::shared_ptr<Core>& core, Observer<T> observer) {
            if (core->disposed) {
                observer.OnCompleted();
                return Disposable();
            }
            // Join first, then hear the current value: a set made by this very call reaches
            // the new subscriber too.
            std::shared_ptr<detail::SubjectCore<T>> subject(core, &core->subject);
            Observer<T> first = observer;
            Disposable d = detail::SubjectCore<T>::Add(subject, std::move(observer));
            T current = core->value;
            try {
                first.OnNext(current);
            } catch (...) {
                d.Dispose();
                throw;
            }
            return d;
        }
    };

    void Publish() {
        auto keep = core_;
        uint64_t mine = ++keep->version;
        T current = keep->value;
        keep->subject.Next(current, [&] { return keep->version == mine; });
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
