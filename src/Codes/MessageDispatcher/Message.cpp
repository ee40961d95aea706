#include "Codes/MessageDispatcher/Message.h"

#include <deque>
#include <memory>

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
