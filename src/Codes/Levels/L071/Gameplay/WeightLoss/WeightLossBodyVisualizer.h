#pragma once
// Adam's body in the weight-loss resolution: his silhouette with a belly whose local x follows
// the fatness (3.5 thinnest to 3.9 fattest), and two pictures for the pointer beyond the normal
// range, very skinny (fatness below 0) and very fat (above 1). A puff plays at every change of
// picture.
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L071::Gameplay::WeightLoss {

class WeightLossBodyVisualizer : public engine::Component {
public:
    ENGINE_TYPE_NAME(WeightLossBodyVisualizer)
    enum class EBodyState { Normal = 0, VerySkinny = 1, VeryFat = 2 };

    // Scene data.
    engine::Ref<engine::Transform> adamFatTransform;
    engine::Ref<engine::Transform> adamSilhouetteGroup;
    engine::Ref<engine::Transform> adamVerySkinnyGroup;
    engine::Ref<engine::Transform> adamVeryFatGroup;
    engine::Ref<engine::ParticleSystem> poofParticles;
    MorvLib::Types::MinMaxFloat adamFatXRange{3.5f, 3.9f};
    // Run time.
    EBodyState bodyState = EBodyState::Normal;
    int poofs = 0;  // puffs played so far

    void OnStart();
    void SwitchBodyState(float fatness);
    void UpdateAdamFat(float fatness);

private:
    void Poof();
};

}  // namespace Codes::Levels::L071::Gameplay::WeightLoss
