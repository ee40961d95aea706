/*
 * Moves a strip of tiles by hand while it spins and by tweens while it settles. Start builds the
 * strip and derives the wrap bound, and Update then shifts the tiles each frame while spinning is
 * set. StartSpin lets a tween drive spinSpeed, which SpinTiles reads. StopSpin ends that and fixes
 * the three rows from highestTile, which the wrapping keeps up to date.
 */
#include "Codes/Levels/L102/Gameplay/SlotsColumn.h"

#include <string>

#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Gameplay {

namespace tween = engine::tween;
using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;

void SlotsColumn::Start() {
    BuildReel();
    highestTile = tiles.empty() ? engine::Ref<SlotsTile>() : tiles.front();
    _lowerBoundY = -(tileSpacing * static_cast<float>(numTiles));
    if (tiles.empty())
        engine::Log::Warning("SlotsColumn: the reel " + gameObject().name() +
                             " has no tile templates; it shows no symbol and does not spin");
}

void SlotsColumn::Update() { SpinTiles(engine::Time::deltaTime()); }

// The tween's getter and setter hold a raw this, so it must not outlive the reel.
void SlotsColumn::OnDestroy() { spinTween_.Kill(); }

void SlotsColumn::BuildReel() {
    tiles.clear();
    auto* container = tileContainer.get();
    for (int i = 0; i < numTiles; ++i) {
        if (tilePrefabs.empty()) break;
        const auto prefab = ListExtensions::PopRandom(tilePrefabs);
        if (!prefab) continue;
        auto& copy = engine::Instantiate(*prefab, container ? &container->transform() : nullptr, false);
        auto position = copy.transform().localPosition();
        // The height comes from i, not from the tiles built so far, so a null template leaves a
        // gap of one tileSpacing.
        position.y = -(tileSpacing * static_cast<float>(i));
        copy.transform().SetLocalPosition(position);
        if (auto* tile = copy.GetComponent<SlotsTile>()) tiles.emplace_back(tile);
    }
}

void SlotsColumn::SpinTiles(float dt) {
    if (!spinning) return;
    for (auto& ref : tiles) {
        auto* tile = ref.get();
        if (!tile) continue;
        auto& t = tile->transform();
        auto position = t.localPosition();
        position = position + t.localRotation() * engine::Vector3(0, -spinSpeed * dt, 0);
        // Adding the reel height, not resetting to 0, keeps the overshoot and so the spacing: with
        // 7 tiles 3.3 apart the bound is -23.1, and a tile at -23.5 goes to -0.4.
        if (position.y < _lowerBoundY) {
            position.y -= _lowerBoundY;
            highestTile = ref;
        }
        t.SetLocalPosition(position);
    }
}

void SlotsColumn::StartSpin() {
    if (tiles.empty()) return;
    for (auto& ref : tiles)
        if (auto* tile = ref.get()) tile->EndFlash();
    spinning = true;
    spinTween_.Kill();
    // InBack first dips below the starting speed, so from rest the reel creeps upward before it
    // runs down.
    spinTween_ = tween::To([this] { return spinSpeed; }, [this](float v) { spinSpeed = v; }, maxSpinSpeed, windUpTime)
                     .SetEase(engine::Ease::InBack)
                     .SetTarget(*this);
}

void SlotsColumn::StopSpin() {
    if (tiles.empty()) return;
    // A wind-up tween still running would write spinSpeed again after it is zeroed below.
    spinTween_.Kill();
    spinning = false;
    spinSpeed = 0.0f;
    auto* highest = highestTile.get();
    auto* target = stopTarget.get();
    // One shift serves all tiles, which keeps their spacing: with the highest at -0.4 and the
    // target at -3.3, each moves by -2.9.
    const float stopDist =
        (target ? target->transform().localPosition().y : 0.0f) - (highest ? highest->transform().localPosition().y : 0.0f);
    for (auto& ref : tiles)
        if (auto* tile = ref.get()) {
            tween::LocalMoveY(tile->transform(), tile->transform().localPosition().y + stopDist, stopTime)
                .SetEase(engine::Ease::OutBack);
        }
    const int n = static_cast<int>(tiles.size());
    int h = 0;
    for (int i = 0; i < n; ++i)
        if (tiles[static_cast<size_t>(i)].get() == highest) h = i;
    const int k = indexOffsetFromStopTarget;
    // The double modulo also keeps a negative offset in range: with n = 7, h = 6 and k = 1 the
    // rows are 0, 1 and 2, while h = 0 and k = -1 give 6, 0 and 1.
    auto row = [&](int offset) { return tiles[static_cast<size_t>((((h + k + offset) % n) + n) % n)]; };
    topTile = row(0);
    centerTile = row(1);
    bottomTile = row(2);
}

}  // namespace Codes::Levels::L102::Gameplay
