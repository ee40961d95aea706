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
    Tween t = ToOn<Color>(
        target, [](Object& o) { return Color(static_cast<T&>(o).color()); },
        [](Object& o, Color c) { static_cast<T&>(o).SetColor(c); }, to, duration);
    t.SetTarget(target);
    return t;
}

// The alpha alone (the other channels are read fresh at every update).
template <Colored T>
Tween Fade(T& target, float alpha, float duration) {
    Tween t = ToOn<float>(
        target, [](Object& o) { return Color(static_cast<T&>(o).color()).a; },
        [](Object& o, float a) {
            T& p = static_cast<T&>(o);
            Color c = p.color();
            c.a = a;
            p.SetColor(c);
        },
        alpha, duration);
    t.SetTarget(target);
    return t;
}

}  // namespace engine::tween
