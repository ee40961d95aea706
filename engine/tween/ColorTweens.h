#pragma once
// Colour and alpha tweens of anything that has color() and SetColor(Color) and is an engine
// object: sprite renderers, UI graphics (images, texts) and the like. The tween targets the
// object, so it ends with it.
#include <concepts>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

template <class T>
concept Colored = std::is_base_of_v<Object, T> && requires(T& t, const Color& c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

// The whole colour, alpha included.
template <Colored T>
Tween ToColor(T& target, const Color& to, float duration) {
    Ref<T> ref(&target);
    Tween t = To<Color>([ref] { return ref ? Color(ref->color()) : Color(); },
                        [ref](Color c) {
                            if (T* p = ref.get()) p->SetColor(c);
                        },
                        to, duration);
    t.SetTarget(target);
    return t;
}

// The alpha alone (the other channels are read fresh at every update).
template <Colored T>
Tween Fade(T& target, float alpha, float duration) {
    Ref<T> ref(&target);
    Tween t = To<float>([ref] { return ref ? Color(ref->color()).a : 0.0f; },
                        [ref](float a) {
                            if (T* p = ref.get()) {
                                Color c = p->color();
                                c.a = a;
                                p->SetColor(c);
                            }
                        },
                        alpha, duration);
    t.SetTarget(target);
    return t;
}

}  // namespace engine::tween
