#pragma once
// The screen being hit. Each hit leaves a crack picture where it lands and counts; from the
// fifth hit on it tells the crack-line group how many hits there have been, so the fifth hit
// shows the first five long crack lines at once and every later hit one more, until all show.
//
// HitAtPosition(position), a position in this component's local space:
//   1. a crack template drawn uniformly from crackPrefabs;
//   2. a new copy of it as a child of this component's transform,
//   3. at local (x, y, 0),
//   4. its world rotation a turn about z by a random angle in [0, 360] degrees;
//   5. its sprite renderer's own material gets "_Intensity" 0, tweened to 1 over 0.1 s (the
//      tween library's default ease);
//   6. hitCount grows by one; from 5 on, crackLineGroupControl->ShowLine(hitCount).
// It never shakes the view.
//
// HitAtRandomPos(): x random in [leftBoundary, rightBoundary], y in [downBoundary, topBoundary]
// (both ends included), HitAtPosition((x, y)), then a shake of the position of
// vcamInteraction's object: 0.2 s, strength 0.5, vibrato 30, randomness 90, no snapping, fading
// out, full randomness.
//
// The scene keeps crackPrefabs non-empty and crackLineGroupControl set. A hit that finds no
// template to copy is refused with an error line and does not count.
//
// With preparedCracks above 0 the screen makes that many hidden copies of each template when it
// starts; a hit then shows the next waiting copy of the template it drew (as the last child of
// the screen, as a new copy would be) and makes a new one only when none waits, so the frame of a
// hit takes no memory.
#include <memory>
#include <vector>

#include "Codes/Levels/L054/Gameplay/CrackLineGroupControl.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L054::Gameplay {

class HitScreenControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(HitScreenControl)

    static constexpr const char* kIntensity = "_Intensity";
    static constexpr float kIntensityTime = 0.1f;
    static constexpr float kShakeDuration = 0.2f;
    static constexpr float kShakeStrength = 0.5f;
    static constexpr int kShakeVibrato = 30;
    static constexpr float kShakeRandomness = 90.0f;

    // Scene data.
    std::vector<std::shared_ptr<engine::Prefab>> crackPrefabs;
    engine::Ref<CrackLineGroupControl> crackLineGroupControl;
    engine::Ref<engine::VirtualCamera> vcamInteraction;
    float leftBoundary = -8.0f;
    float rightBoundary = 8.0f;
    float topBoundary = 4.0f;
    float downBoundary = -4.0f;
    // Hidden copies of each template made when the screen starts (0: every hit makes its own).
    int preparedCracks = 0;
    // Run time: the hits so far.
    int hitCount = 0;

    void Start() override;
    void HitAtPosition(const engine::Vector2& position);
    void HitAtRandomPos();

private:
    // A copy of the template at `index` for a hit: a waiting one shown, or a new one.
    engine::GameObject& TakeCrack(int index);
    // The waiting copies, one list a template.
    std::vector<std::vector<engine::Ref<engine::Transform>>> waitingCracks_;
};

}  // namespace Codes::Levels::L054::Gameplay
