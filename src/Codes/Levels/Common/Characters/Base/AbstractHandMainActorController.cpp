#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"

#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Base {

namespace detail {
void ClampLocalPosition(engine::Transform& transform, const MorvLib::Types::MinMaxFloat& xRange,
                        const MorvLib::Types::MinMaxFloat& yRange) {
    // While a page turn holds the level parked, its objects stand offset: a clamp then would
    // pull the hand to an edge that the return would carry off the other side.
    if (Modules::Transition::MangaTransitionLoader::IsParked(transform.gameObject())) return;
    auto clamp = [](const MorvLib::Types::MinMaxFloat& r, float v) { return v < r.Min ? r.Min : (v < r.Max ? v : r.Max); };
    engine::Vector3 p = transform.localPosition();
    const engine::Vector3 clamped(clamp(xRange, p.x), clamp(yRange, p.y), p.z);
    if (!(clamped == p)) transform.SetLocalPosition(clamped);
}
}  // namespace detail

void AbstractMouseMainActorController::SetCursor(ECursor value) {
    switch (value) {
        case ECursor::Arrow:
            cursor = value;
            if (auto* s = cursorSprite.get()) s->gameObject().SetActive(true);
            if (auto* s = handSprite.get()) s->gameObject().SetActive(false);
            break;
        case ECursor::Hand:
            cursor = value;
            if (auto* s = handSprite.get()) s->gameObject().SetActive(true);
            if (auto* s = cursorSprite.get()) s->gameObject().SetActive(false);
            break;
        default: throw std::out_of_range("value");
    }
}

void AbstractMouseMainActorController::InitActor() {
    cursor = ECursor::Arrow;
    if (auto* s = cursorSprite.get()) s->gameObject().SetActive(true);
    if (auto* s = handSprite.get()) s->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::Common::Characters::Base
