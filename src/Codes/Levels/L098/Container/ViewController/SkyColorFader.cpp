/*
 * Chains two colour tweens on one sprite: the completion of the first, begun in Start, calls
 * FadeToDusk, which begins the second.
 */
#include "Codes/Levels/L098/Container/ViewController/SkyColorFader.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/ColorTweens.h"

namespace Codes::Levels::L098::Container::ViewController {

using MorvLib::Core::Logger::D;

void SkyColorFader::Start() {
    auto* sky = skyRenderer.get();
    if (!sky) return;
    engine::tween::ToColor(*sky, sunsetColor, sunsetTime).SetEase(engine::Ease::Linear).SetTarget(*sky).OnComplete(*this, [this] { FadeToDusk(); });
}

void SkyColorFader::FadeToDusk() {
    D::Info("SkyColorFader: sunset, fading to dusk");
    auto* sky = skyRenderer.get();
    // Fetched again because the first fade lasts sunsetTime, and the sprite may be gone by then;
    // the chain then ends here.
    if (!sky) return;
    engine::tween::ToColor(*sky, duskColor, duskTime).SetEase(engine::Ease::Linear).SetTarget(*sky).OnComplete(*this, [] {
        D::Info("SkyColorFader: dusk");
    });
}

}  // namespace Codes::Levels::L098::Container::ViewController
