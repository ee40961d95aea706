// The phone mail box in its own scene: the rows' buttons speak through the click manager, which
// reads, returns and deletes on the box.
#include <gtest/gtest.h>

#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/PhoneMailBox.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using namespace Codes::Levels::L031::Container::ViewController::WaitMailApp;

TEST(TestPhoneMailBoxScene, ItsRowsButtonsReadReturnAndDeleteThroughTheClickManager) {
    engine::LogCapture log;
    engine::HeadlessEngine e;
    engine::SceneManager::LoadSceneNow("TestPhoneMailBox");
    e.step(30);
    // The game's message channel hands the manager its listener at the next frame's turn.
    Dunmore::Codes::Util::MessageManager::MessageManager::ProcessFrame();
    auto* box = engine::FindObjectOfType<MailBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(engine::FindObjectOfType<PhoneMailClickManager>(), nullptr);
    ASSERT_NE(engine::FindObjectOfType<PhoneMailingMainActorController>(), nullptr);
    ASSERT_EQ(box->mailItems.size(), 3u);
    PhoneMailItem* row = box->mailItems.front().get();
    auto button = [row](int i) {
        return row->transform().Find("RowButton" + std::to_string(i))->gameObject().GetComponent<MailClickableItem>();
    };
    button(1)->InteractWith({}, nullptr);  // read
    e.step(1);
    EXPECT_FALSE(MailBox::IsInListPanel());
    e.step(30);
    button(2)->InteractWith({}, nullptr);  // back
    e.step(30);
    EXPECT_TRUE(MailBox::IsInListPanel());
    button(0)->InteractWith({}, nullptr);  // delete
    e.step(30);
    EXPECT_EQ(box->mailItems.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
