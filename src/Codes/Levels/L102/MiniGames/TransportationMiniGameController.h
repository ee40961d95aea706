#pragma once
// Transportation (chain slot Transportation): Adam thinks about how to travel. The thought bubble
// opens on an opening thought, closes, and reopens on the choice; left and right slide the three
// choices (bike, car, subway) through it as a ring. Whatever it shows when the countdown ends is
// the choice: the subway books its fare (authored as the negative amount it costs), the car goes
// on to Gas, the bike leaves the chain as the scene set it. The choice changes halfway through a
// slide, and input during a slide is dropped.
#include <memory>

#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/render/Sprite.h"

namespace Codes::Levels::L102::MiniGames {

using Container::EBackground;
using Container::EMiniGame;
using Container::EMiniGameState;
using Container::SelectorLocator;
using Container::ViewController::SpendingMiniGameController;

class TransportationMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(TransportationMiniGameController)

    enum class ETransportation { Bike = 0, Car = 1, Subway = 2 };

    // Scene data.
    engine::Ref<Common::Bubbles::Base::ThinkingBubble> thinkingBubble;
    engine::Ref<engine::Transform> introThoughts;
    engine::Ref<engine::Transform> bikeGroupTransform;
    engine::Ref<engine::Transform> carGroupTransform;
    engine::Ref<engine::Transform> subwayGroupTransform;
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> centerTarget;
    engine::Ref<engine::Transform> rightTarget;
    std::shared_ptr<engine::Sprite> subwayIcon;
    float holdOpenTime = 3.0f;
    float reOpenDelay = 1.5f;
    float swapSelectionTime = 0.8f;
    // A fare is money spent: negative, so that a missing scene value books no income either.
    float subwayPrice = -2.75f;
    // Run time.
    ETransportation currentSelection = ETransportation::Bike;
    bool inSwap = false;

    void CloseIntroThoughts();
    void OpenChoiceThoughts();
    void SwapSelection(bool toLeft);
    void SetSelectionLater(ETransportation selection);
    void SlideGroups(engine::Transform* oldGroup, engine::Transform* newGroup, bool toLeft);
    void SlideGroup(engine::Transform* group, engine::Transform* target, bool incoming);
    engine::Transform* GroupOf(ETransportation selection) const;
    static ETransportation Neighbour(ETransportation selection, bool toLeft);

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void OnIntro() override;
    void OnEnding() override;
};

}  // namespace Codes::Levels::L102::MiniGames
