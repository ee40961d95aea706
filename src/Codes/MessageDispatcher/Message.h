#pragma once
// Message: the pooled message of the string-keyed channel. Messages come from one class-wide pool
// of 40, growing by 10; `Allocate` takes one and `Release` clears it and gives it back.
#include <any>
#include <string>

#include "Dunmore/Codes/Util/MessageManager/IMessage.h"
#include "Dunmore/Core/Collection/ObjectPool.h"

namespace Codes::MessageDispatcher {

class Message : public Dunmore::Codes::Util::MessageManager::IMessage {
public:
    using MessageRecipient = Dunmore::Codes::Util::MessageManager::MessageRecipient;

    static constexpr int kPoolSize = 40;
    static constexpr int kPoolGrowSize = 10;

    // A new message: every field zero, empty or false.
    Message() = default;

    // The next message of the pool, with IsSent and IsHandled false; the other fields are as the
    // message was left when it was released (cleared), or new.
    static Message* Allocate();
    // The class-wide pool (tests read its counts).
    static Dunmore::Core::Collection::ObjectPool<Message>& Pool();

    int Id() const override { return id_; }
    void SetId(int id) override { id_ = id; }
    const std::any& Data() const override { return data_; }
    void SetData(std::any data) override { data_ = std::move(data); }
    const std::string& Type() const override { return type_; }
    void SetType(std::string type) override { type_ = std::move(type); }
    engine::Object* Sender() const override { return sender_.get(); }
    void SetSender(engine::Object* sender) override { sender_ = engine::Ref<engine::Object>(sender); }
    const MessageRecipient& Recipient() const override { return recipient_; }
    void SetRecipient(MessageRecipient recipient) override { recipient_ = std::move(recipient); }
    float Delay() const override { return delay_; }
    void SetDelay(float delay) override { delay_ = delay; }
    bool IsSent() const override { return isSent_; }
    void SetIsSent(bool sent) override { isSent_ = sent; }
    bool IsHandled() const override { return isHandled_; }
    void SetIsHandled(bool handled) override { isHandled_ = handled; }
    int FrameIndex() const override { return frameIndex_; }
    void SetFrameIndex(int frameIndex) override { frameIndex_ = frameIndex; }

    // Type empty, sender, recipient and data none, Id 0, IsSent and IsHandled false, Delay 0;
    // FrameIndex keeps its value.
    void Clear() override;
    // Clear, then IsSent and IsHandled true, then back to the pool. A message that did not come
    // from the pool, or that is back in it already, is not put into the pool (again).
    void Release() override;

private:
    int id_ = 0;
    std::any data_;
    std::string type_;
    engine::Ref<engine::Object> sender_;
    MessageRecipient recipient_;
    float delay_ = 0.0f;
    bool isSent_ = false;
    bool isHandled_ = false;
    int frameIndex_ = 0;

    // Handed out by Allocate and not released since.
    bool outOfPool_ = false;
};

}  // namespace Codes::MessageDispatcher
