#include "Codes/MessageDispatcher/Message.h"

#include <deque>
#include <memory>

#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"

// The string-keyed channel sends these messages: the allocator is installed before main. The game
// library asks the linker to keep this file in every program (src/CMakeLists.txt:
// --undefined=codes_message_source_installed).
extern "C" {
extern const bool codes_message_source_installed;
const bool codes_message_source_installed = [] {
    Dunmore::Codes::Util::MessageManager::MessageManager::SetMessageSource(
        []() -> Dunmore::Codes::Util::MessageManager::IMessage* { return Codes::MessageDispatcher::Message::Allocate(); });
    return true;
}();
}

namespace Codes::MessageDispatcher {

Dunmore::Core::Collection::ObjectPool<Message>& Message::Pool() {
    static Dunmore::Core::Collection::ObjectPool<Message> pool(kPoolSize, kPoolGrowSize);
    return pool;
}

Message* Message::Allocate() {
    Message* message = Pool().Allocate();
    if (!message) {
        // Only when someone released null into the pool: a message of its own, kept for the run.
        static std::deque<std::unique_ptr<Message>> extra;
        extra.push_back(std::make_unique<Message>());
        message = extra.back().get();
    }
    message->outOfPool_ = true;
    message->isSent_ = false;
    message->isHandled_ = false;
    return message;
}

void Message::Clear() {
    type_.clear();
    sender_ = nullptr;
    recipient_ = MessageRecipient();
    data_.reset();
    id_ = 0;
    isSent_ = false;
    isHandled_ = false;
    delay_ = 0.0f;
}

void Message::Release() {
    Clear();
    isSent_ = true;
    isHandled_ = true;
    if (!outOfPool_) return;
    outOfPool_ = false;
    Pool().Release(this);
}

}  // namespace Codes::MessageDispatcher
