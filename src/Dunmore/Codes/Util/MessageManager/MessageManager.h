#pragma once
// MessageManager: the string-keyed publish and subscribe channel (class-wide state only).
//
// A component subscribes a handler to a message type name, optionally narrowed to one recipient
// name (the filter; empty means every recipient); any code sends a message by type name with a
// sender, a payload and a delay:
//
//   MessageManager::AddListener(GlobalMessage::OnButtonClicked, MsgAction::Bind(this, &Me::OnClicked));
//   MessageManager::SendMessage(this, GlobalMessage::OnButtonClicked, payload, MessageDelayType::Immediate);
//
// Subscriptions are queued by default (`immediate` false) and applied by the per-frame pass
// `ProcessFrame`, removals first, then adds, each from the last queued to the first: handlers
// queued for one type and filter before one pass run last-queued first. Messages sent with delay
// `Immediate` are dispatched during the call; any other delay defers them to the per-frame pass
// (`NextUpdate`: the first pass after the one they were sent in; seconds: once the scaled frame
// times since add up to the delay; another negative value: the first pass that visits them).
// Filters are compared with the recipient's name (its object's name, or the text) ignoring letter
// case; a message without a recipient reaches only listeners with the empty filter.
//
// Handlers bound to an engine object are never called once that object is destroyed, and are
// dropped from the table, also when their subscription was still queued. A handler exception is
// not caught: it ends the dispatch and reaches the sender or the caller of the pass. Main thread
// only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dunmore/Codes/Util/MessageManager/IMessage.h"
#include "Dunmore/Codes/Util/MessageManager/MessageListener.h"
#include "Dunmore/Codes/Util/MessageManager/MsgAction.h"

namespace Dunmore::Codes::Util::MessageManager {

class MessageManager {
public:
    MessageManager() = delete;

    // The handlers of one message type by filter, walked in the order the filters were first added.
    class FilterMap {
    public:
        using Entry = std::pair<std::string, MsgAction>;
        const std::vector<Entry>& entries() const { return entries_; }
        size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        const MsgAction* Find(std::string_view filter) const;

    private:
        friend class MessageManager;
        std::vector<Entry> entries_;
    };
    using HandlerTable = std::map<std::string, std::shared_ptr<FilterMap>, std::less<>>;

    // Number of per-frame passes begun; advanced before each pass by the dispatcher system.
    static inline int FrameIndex = 0;
    // How a filter is matched to a recipient: by name, always.
    static constexpr int RecipientType = MessageReceiverType::ByName;
    // When true, a message no listener received goes to UnhandledMessageHandler.
    static inline bool ForwardUnhandled = false;
    static inline MsgAction UnhandledMessageHandler;

    // ---- subscribe ----
    static void AddListener(std::string_view messageType, MsgAction handler);
    static void AddListener(std::string_view messageType, MsgAction handler, bool immediate);
    static void AddListener(std::string_view messageType, std::string_view filter, MsgAction handler, bool immediate);
    // The owner's name is the filter (the empty filter for no owner or a destroyed one).
    static void AddListener(const engine::Ref<engine::Object>& owner, std::string_view messageType, MsgAction handler);
    static void AddListener(const engine::Ref<engine::Object>& owner, std::string_view messageType, MsgAction handler,
                            bool immediate);

    // ---- unsubscribe ----
    static void RemoveListener(std::string_view messageType, MsgAction handler);
    static void RemoveListener(std::string_view messageType, MsgAction handler, bool immediate);
    static void RemoveListener(std::string_view messageType, std::string_view filter, MsgAction handler);
    static void RemoveListener(std::string_view messageType, std::string_view filter, MsgAction handler, bool immediate);
    static void RemoveListener(const engine::Ref<engine::Object>& owner, std::string_view messageType, MsgAction handler);
    static void RemoveListener(const engine::Ref<engine::Object>& owner, std::string_view messageType, MsgAction handler,
                               bool immediate);

    // ---- send ----
    // Where the messages sent by type name come from: the game's pooled message class installs
    // its allocator when the program starts (Codes/MessageDispatcher/Message.cpp). A send while
    // none is installed logs a Warning once and sends nothing.
    using MessageSource = IMessage* (*)();
    static void SetMessageSource(MessageSource source);

    static void SendMessage(std::string_view messageType, float delay);
    static void SendMessage(std::string_view messageType, std::string_view recipient, float delay);
    static void SendMessage(engine::Object* sender, std::string_view messageType, std::any data, float delay);
    static void SendMessage(engine::Object* sender, std::string_view recipient, std::string_view messageType,
                            std::any data, float delay);
    // A null recipient object means the empty text.
    static void SendMessage(engine::Object* sender, engine::Object* recipient, std::string_view messageType,
                            std::any data, float delay);
    // The core dispatch. A null message is ignored. A deferred message must live until it is
    // delivered (pooled messages do).
    static void SendMessage(IMessage* message, bool force);

    // The per-frame pass: deferred messages that are due, then the queued removals and adds.
    static void ProcessFrame();

    // The listener table itself.
    static const HandlerTable& Handlers();
    // Deferred messages in the order they were deferred.
    static const std::vector<IMessage*>& DelayedMessages();
    static size_t PendingAddCount();
    static size_t PendingRemovalCount();

    // Forgets the deferred messages (they do not go back to their pool).
    static void ClearMessages();
    // Forgets every subscription, applied or queued.
    static void ClearListeners();

    // Everything back to the start of a run (tests).
    static void ResetForTests();

private:
    struct State;
    static State& S();

    static void Subscribe(std::string_view messageType, std::string_view filter, MsgAction handler, bool immediate);
    static void Unsubscribe(std::string_view messageType, std::string_view filter, MsgAction handler, bool immediate);
    static void ApplySubscription(MessageListener* record);
    static void ApplyUnsubscription(MessageListener* record);
    static std::string OwnerFilter(const engine::Ref<engine::Object>& owner);
    static void Send(engine::Object* sender, MessageRecipient recipient, std::string_view messageType, std::any data,
                     float delay);
};

}  // namespace Dunmore::Codes::Util::MessageManager
