#pragma once
// The message of the string-keyed channel and the values it carries.
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

namespace Dunmore::Codes::Util::MessageManager {

// Seconds a message waits before it is dispatched; compared with these values exactly.
struct MessageDelayType {
    static constexpr float Immediate = 0.0f;
    // At the next per-frame pass.
    static constexpr float NextUpdate = -1.0f;
    static constexpr float OneSecond = 1.0f;
};

// How a listener's filter is matched to a message's recipient.
struct MessageReceiverType {
    static constexpr int ByName = 0;
    static constexpr int ByTag = 1;
};

// The name of an engine object: a scene object's name, or a component's object name. Empty for
// no object.
const std::string& EngineObjectName(const engine::Object& object);

// Whom a message is for: nothing, an engine object (held by liveness reference, so a deferred
// message never points at a destroyed object), or a text. The empty text means no recipient.
class MessageRecipient {
public:
    MessageRecipient() = default;
    MessageRecipient(std::nullptr_t) {}
    MessageRecipient(std::string text) : value_(std::move(text)) {}
    MessageRecipient(const char* text) {
        if (text) value_ = std::string(text);
    }
    MessageRecipient(engine::Object* object) {
        if (object) value_ = engine::Ref<engine::Object>(object);
    }
    MessageRecipient(engine::Object& object) : value_(engine::Ref<engine::Object>(&object)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsObject() const { return std::holds_alternative<engine::Ref<engine::Object>>(value_); }
    // The text, or null when the recipient is not a text.
    const std::string* Text() const { return std::get_if<std::string>(&value_); }
    // The object while it lives, else null.
    engine::Object* Object() const {
        auto* ref = std::get_if<engine::Ref<engine::Object>>(&value_);
        return ref ? ref->get() : nullptr;
    }
    // The name a filter is compared with: the object's name or the text; nothing for no recipient
    // or a destroyed object.
    std::optional<std::string> Name() const {
        if (const std::string* text = Text()) return *text;
        if (engine::Object* object = Object()) return EngineObjectName(*object);
        return std::nullopt;
    }

private:
    std::variant<std::monostate, engine::Ref<engine::Object>, std::string> value_;
};

// A message. `Type` names it (when empty and `Id` is not 0 the dispatch uses the decimal text of
// `Id`); `Delay` is the seconds still to wait (see MessageDelayType); `IsSent` is set when a
// listener received it, `IsHandled` when it is finished with and may be recycled.
class IMessage {
public:
    virtual ~IMessage() = default;

    virtual int Id() const = 0;
    virtual void SetId(int id) = 0;
    // Any payload; empty for none.
    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual const std::string& Type() const = 0;
    virtual void SetType(std::string type) = 0;
    // Who sent it (an engine object, held by liveness reference); null for nobody.
    virtual engine::Object* Sender() const = 0;
    virtual void SetSender(engine::Object* sender) = 0;
    virtual const MessageRecipient& Recipient() const = 0;
    virtual void SetRecipient(MessageRecipient recipient) = 0;
    virtual float Delay() const = 0;
    virtual void SetDelay(float delay) = 0;
    virtual bool IsSent() const = 0;
    virtual void SetIsSent(bool sent) = 0;
    virtual bool IsHandled() const = 0;
    virtual void SetIsHandled(bool handled) = 0;
    virtual int FrameIndex() const = 0;
    virtual void SetFrameIndex(int frameIndex) = 0;

    // Resets the fields.
    virtual void Clear() = 0;
    // Clears the message and gives it back to its pool.
    virtual void Release() = 0;
};

}  // namespace Dunmore::Codes::Util::MessageManager
