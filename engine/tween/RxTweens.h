#pragma once
// Tweens of reactive values: every value the tween writes is published to the subscribers
// (those that differ from the value before, as ReactiveProperty does).
#include <memory>

#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

// The tween holds the property, so a property made only for the tween lives as long as it.
template <class T>
Tween To(std::shared_ptr<ReactiveProperty<T>> property, T to, float duration) {
    return To<T>([property] { return property->Value(); }, [property](T v) { property->SetValue(v); }, to, duration);
}

// A property owned elsewhere: it must outlive the tween (give the tween the owner as target
// with SetTarget when the property is a member of a component).
template <class T>
Tween To(ReactiveProperty<T>& property, T to, float duration) {
    ReactiveProperty<T>* p = &property;
    return To<T>([p] { return p->Value(); }, [p](T v) { p->SetValue(v); }, to, duration);
}

}  // namespace engine::tween
