#pragma once
// Markers and the desk's book picture of level L004.
//
// HandAreaDetector marks a trigger area of the classroom: the hand that touches it asks for the
// area's view. GridHandHeightDetector marks the trigger inside the desk that sends the desk hand
// back to the middle view; PencilTipDetector the collider at the pencil's tip that the drawing
// area reacts to. Other components test for them on the collider they touch.
//
// DeskBookView: the picture of the books lying in the desk, replaced in the end by the phone.
// The phone is hidden when it starts; SetBookViewSprite shows one of its pictures (an index
// past the list changes nothing), ShowPhone hides the picture and shows the phone.
#include <memory>
#include <vector>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L004::Gameplay {

class HandAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandAreaDetector)
    Container::Model::EGameView gameView = Container::Model::EGameView::Middle;
    Container::Model::EGameView GetHandArea() const { return gameView; }
};

class GridHandHeightDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(GridHandHeightDetector)
};

class PencilTipDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PencilTipDetector)
};

class DeskBookView : public engine::Component {
public:
    ENGINE_TYPE_NAME(DeskBookView)
    engine::Ref<engine::Transform> mobilePhone;
    engine::Ref<engine::SpriteRenderer> bookViewRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> bookViewSprites;

    void Start() override {
        if (auto* phone = mobilePhone.get()) phone->gameObject().SetActive(false);
    }
    void SetBookViewSprite(int index) {
        if (index < 0 || index >= static_cast<int>(bookViewSprites.size())) return;
        if (auto* r = bookViewRenderer.get()) r->SetSprite(bookViewSprites[static_cast<size_t>(index)]);
    }
    void ShowPhone() {
        if (auto* r = bookViewRenderer.get()) r->gameObject().SetActive(false);
        if (auto* phone = mobilePhone.get()) phone->gameObject().SetActive(true);
    }
};

}  // namespace Codes::Levels::L004::Gameplay
