/*
 * Shows a body to match a fatness value: SwitchBodyState picks the picture and UpdateAdamFat
 * slides the belly within the normal one.
 */
#include "Codes/Levels/L071/Gameplay/WeightLoss/WeightLossBodyVisualizer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L071::Gameplay::WeightLoss {

namespace {
void L071Show(engine::Ref<engine::Transform>& t, bool shown) {
    if (auto* tr = t.get()) tr->gameObject().SetActive(shown);
}
}  // namespace

void WeightLossBodyVisualizer::OnStart() {
    // Matches the initial Normal state; the silhouette is left as the scene has it, so it must
    // start visible.
    L071Show(adamVerySkinnyGroup, false);
    L071Show(adamVeryFatGroup, false);
}

void WeightLossBodyVisualizer::Poof() {
    ++poofs;
    if (auto* p = poofParticles.get()) p->Play();
}

void WeightLossBodyVisualizer::SwitchBodyState(float fatness) {
    if (fatness > 1.0f || fatness < 0.0f) {
        const EBodyState next = fatness > 1.0f ? EBodyState::VeryFat : EBodyState::VerySkinny;
        if (bodyState == next) return;
        L071Show(adamSilhouetteGroup, false);
        L071Show(next == EBodyState::VeryFat ? adamVeryFatGroup : adamVerySkinnyGroup, true);
        bodyState = next;
        Poof();
        return;
    }
    // Leaving early while the state is unchanged keeps repeated calls from replaying the puff.
    // Exactly 0 and exactly 1 still count as normal.
    if (bodyState == EBodyState::Normal) return;
    L071Show(adamVerySkinnyGroup, false);
    L071Show(adamVeryFatGroup, false);
    L071Show(adamSilhouetteGroup, true);
    bodyState = EBodyState::Normal;
    Poof();
}

void WeightLossBodyVisualizer::UpdateAdamFat(float fatness) {
    // Reads the state set by SwitchBodyState, so call that first with the same fatness, or the
    // belly misses the update that brings the body back to normal.
    if (bodyState != EBodyState::Normal) return;
    auto* fat = adamFatTransform.get();
    if (!fat) return;
    const float t = std::clamp(fatness, 0.0f, 1.0f);
    auto p = fat->localPosition();
    // Linear between the ends: with 3.5 to 3.9, a fatness of 0.25 gives 3.6.
    p.x = adamFatXRange.Min + (adamFatXRange.Max - adamFatXRange.Min) * t;
    fat->SetLocalPosition(p);
}

}  // namespace Codes::Levels::L071::Gameplay::WeightLoss
