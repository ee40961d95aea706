// "TestPhoneMailBox": the phone mail box that no level drives, in a scene of its own. A box of
// three mails (each row with its unread mark and its delete, read, back and spam buttons), the
// click manager that hears the rows' "OnButtonClicked" and acts on the box, and the finger that
// taps rows. Loaded by name (`moments --headless --scene TestPhoneMailBox`) and by its test.
#include <memory>
#include <string>

#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/PhoneMailBox.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace {

using namespace Codes::Levels::L031::Container::ViewController::WaitMailApp;

std::shared_ptr<engine::Prefab> RowTemplate() {
    return std::make_shared<engine::Prefab>("PhoneMailRow", [](engine::GameObject& root) {
        engine::GameObject::Create("SPC_UnreadMark", &root.transform());
        root.AddComponent<PhoneMailItem>();
        for (int i = 0; i < 4; ++i) {
            auto& button = engine::GameObject::Create("RowButton" + std::to_string(i), &root.transform());
            button.transform().SetLocalPosition({2.0f * i, 0, 0});
            auto& area = button.AddComponent<engine::BoxCollider2D>();
            area.SetSize({1.8f, 1.8f});
            area.SetIsTrigger(true);
            button.AddComponent<MailClickableItem>().manualButtonIndex = i;
        }
    });
}

std::shared_ptr<engine::Prefab> ContentTemplate() {
    return std::make_shared<engine::Prefab>("PhoneMailContent", [](engine::GameObject&) {});
}

}  // namespace

ENGINE_SCENE("TestPhoneMailBox") {
    auto& boxObject = engine::GameObject::Create("PhoneMailBox");
    auto& box = boxObject.AddComponent<MailBox>();
    box.mailItemListContainer = &engine::GameObject::Create("List", &boxObject.transform()).transform();
    box.mailContentContainer = &engine::GameObject::Create("Content", &boxObject.transform()).transform();
    box.noLetterIcon = &engine::GameObject::Create("NoLetter", &boxObject.transform()).transform();
    box.backButton = &engine::GameObject::Create("Back", &boxObject.transform()).transform();
    box.backButton->gameObject().SetActive(false);
    box.Initialize(std::make_shared<MailActionSequence>(), {RowTemplate(), RowTemplate(), RowTemplate()},
                   {ContentTemplate(), ContentTemplate(), ContentTemplate()}, {}, {});
    for (int i = 0; i < 3; ++i) box.ReceiveNewMail(i);

    auto& manager = engine::GameObject::Create("PhoneMailClickManager");
    manager.AddComponent<PhoneMailClickManager>().mailBox = &box;

    auto& finger = engine::GameObject::Create("PhoneMailFinger");
    finger.AddComponent<PhoneMailingMainActorController>().fingerIndex =
        &engine::GameObject::Create("FingerIndex", &finger.transform()).transform();
}
