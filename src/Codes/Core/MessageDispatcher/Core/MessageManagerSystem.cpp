/*
 * Steps the message channel once per Update, empties it on Dispose and registers the system that
 * does both.
 */
#include "Codes/Core/MessageDispatcher/Core/MessageManagerSystem.h"

#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "MorvLib/Core/Game.h"

namespace Codes::Core::MessageDispatcher::Core {

using Dunmore::Codes::Util::MessageManager::MessageManager;

void MessageManagerSystem::Update() {
    // The index moves first, so the pass below already runs under the new frame's number.
    MessageManager::FrameIndex += 1;
    MessageManager::ProcessFrame();
}

void MessageManagerSystem::Dispose() {
    MessageManager::ClearMessages();
    MessageManager::ClearListeners();
}

MessageManagerSystem& RegisterMessageChannel() {
    // Looking it up first keeps a repeated call from adding a second instance.
    if (auto* registered = ::MorvLib::Core::Game::Get<MessageManagerSystem>()) return *registered;
    return ::MorvLib::Core::Game::AddSingleton<MessageManagerSystem>();
}

}  // namespace Codes::Core::MessageDispatcher::Core
