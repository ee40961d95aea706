/*
 * Keeps a table from message type to filter rows to handlers, and dispatches messages through it.
 * Adds and removals become pooled records that are applied at once or queued; sends take a message
 * from the installed source and either dispatch it during the call or park it in the delayed list.
 * The per-frame pass counts delays down, dispatches what is due, sweeps finished messages out,
 * then applies queued removals and adds. All of this works on one shared state without locking,
 * and the frame counter must be advanced before each pass or next-update messages do not fall due.
 */
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Dunmore::Codes::Util::MessageManager {

const std::string& EngineObjectName(const engine::Object& object) {
    // The function returns a reference, so the empty name needs static storage; a local string
    // would dangle.
    static const std::string none;
    if (auto* go = dynamic_cast<const engine::GameObject*>(&object)) return go->name();
    if (auto* c = dynamic_cast<const engine::Component*>(&object)) return c->name();
    return none;
}

namespace {

// The cast to unsigned char is required because tolower is undefined for negative char values
// other than EOF. Letters are folded one byte at a time, so "Boss" equals "BOSS", while strings of
// different byte length are unequal at once.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A pooled subscription record, applied at once or queued by the caller.
MessageListener* NewRecord(std::string_view messageType, std::string_view filter, MsgAction handler) {
    MessageListener* record = MessageListener::Allocate();
    // The views are copied into owned strings because a queued record outlives the call, and the
    // caller's text may be gone by the next pass.
    record->MessageType = std::string(messageType);
    record->Filter = std::string(filter);
    record->Handler = std::move(handler);
    return record;
}

}  // namespace

struct MessageManager::State {
    std::vector<IMessage*> delayedMessages;
    HandlerTable handlers;
    std::vector<MessageListener*> pendingAdds;
    std::vector<MessageListener*> pendingRemovals;
};

// Built on first call, so code that subscribes from another static initialiser already finds a
// constructed state.
MessageManager::State& MessageManager::S() {
    static State state;
    return state;
}

// The match is exact, letter case included. The result points into the row vector, so adding or
// removing a row of this type can invalidate it.
const MsgAction* MessageManager::FilterMap::Find(std::string_view filter) const {
    for (const auto& e : entries_)
        if (e.first == filter) return &e.second;
    return nullptr;
}

// ---- subscribe / unsubscribe ----

std::string MessageManager::OwnerFilter(const engine::Ref<engine::Object>& owner) {
    // The name is read when the call is made. If the owner is renamed between adding and removing,
    // the removal looks for a different filter and leaves the old row in place.
    engine::Object* object = owner.get();
    return object ? EngineObjectName(*object) : std::string();
}

void MessageManager::AddListener(std::string_view messageType, MsgAction handler) {
    Subscribe(messageType, {}, std::move(handler), false);
}
void MessageManager::AddListener(std::string_view messageType, MsgAction handler, bool immediate) {
    Subscribe(messageType, {}, std::move(handler), immediate);
}
void MessageManager::AddListener(std::string_view messageType, std::string_view filter, MsgAction handler,
                                 bool immediate) {
    Subscribe(messageType, filter, std::move(handler), immediate);
}
void MessageManager::AddListener(const engine::Ref<engine::Object>& owner, std::string_view messageType,
                                 MsgAction handler) {
    AddListener(owner, messageType, std::move(handler), false);
}
void MessageManager::AddListener(const engine::Ref<engine::Object>& owner, std::string_view messageType,
                                 MsgAction handler, bool immediate) {
    Subscribe(messageType, OwnerFilter(owner), std::move(handler), immediate);
}

void MessageManager::RemoveListener(std::string_view messageType, MsgAction handler) {
    Unsubscribe(messageType, {}, std::move(handler), false);
}
void MessageManager::RemoveListener(std::string_view messageType, MsgAction handler, bool immediate) {
    Unsubscribe(messageType, {}, std::move(handler), immediate);
}
void MessageManager::RemoveListener(std::string_view messageType, std::string_view filter, MsgAction handler) {
    Unsubscribe(messageType, filter, std::move(handler), false);
}
void MessageManager::RemoveListener(std::string_view messageType, std::string_view filter, MsgAction handler,
                                    bool immediate) {
    Unsubscribe(messageType, filter, std::move(handler), immediate);
}
void MessageManager::RemoveListener(const engine::Ref<engine::Object>& owner, std::string_view messageType,
                                    MsgAction handler) {
    RemoveListener(owner, messageType, std::move(handler), false);
}
void MessageManager::RemoveListener(const engine::Ref<engine::Object>& owner, std::string_view messageType,
                                    MsgAction handler, bool immediate) {
    Unsubscribe(messageType, OwnerFilter(owner), std::move(handler), immediate);
}

void MessageManager::Subscribe(std::string_view messageType, std::string_view filter, MsgAction handler,
                               bool immediate) {
    MessageListener* record = NewRecord(messageType, filter, std::move(handler));
    if (immediate) {
        ApplySubscription(record);
    } else {
        S().pendingAdds.push_back(record);
    }
}

void MessageManager::Unsubscribe(std::string_view messageType, std::string_view filter, MsgAction handler,
                                 bool immediate) {
    MessageListener* record = NewRecord(messageType, filter, std::move(handler));
    if (immediate) {
        ApplyUnsubscription(record);
    } else {
        S().pendingRemovals.push_back(record);
    }
}

void MessageManager::ApplySubscription(MessageListener* record) {
    // A handler whose object was destroyed while its subscription waited is not added.
    if (record->Handler.HasDeadHandlers()) {
        // A combined handler keeps its live parts. Only when none remain is the request dropped,
        // before it can create a table row.
        record->Handler = record->Handler.WithoutDeadHandlers();
        if (record->Handler.IsNull()) {
            MessageListener::Release(record);
            return;
        }
    }
    auto& handlers = S().handlers;
    auto it = handlers.find(record->MessageType);
    // The map is shared so that a running dispatch can hold on to it while the table entry is
    // erased.
    if (it == handlers.end()) it = handlers.emplace(record->MessageType, std::make_shared<FilterMap>()).first;
    auto& entries = it->second->entries_;
    // Rows are told apart by exact spelling, although dispatch ignores case: filters "Boss" and
    // "boss" make two rows, and a message for "BOSS" reaches both. A removal must therefore spell
    // the filter as the add did.
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == record->Filter; });
    if (entry == entries.end()) {
        entries.emplace_back(record->Filter, MsgAction());
        // The append may have reallocated the vector, so the iterator from the search is replaced.
        entry = entries.end() - 1;
    }
    entry->second = entry->second + record->Handler;
    MessageListener::Release(record);
}

void MessageManager::ApplyUnsubscription(MessageListener* record) {
    auto& handlers = S().handlers;
    auto it = handlers.find(record->MessageType);
    if (it != handlers.end()) {
        auto& entries = it->second->entries_;
        auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == record->Filter; });
        if (entry != entries.end()) {
            // A request with an empty handler subtracts nothing. The dispatch queues such requests
            // for dead rows, and the null test below then erases the row only if no live handler
            // has joined it meanwhile.
            if (entry->second && record->Handler) entry->second = entry->second - record->Handler;
            if (entry->second.IsNull()) entries.erase(entry);
            // Dropping the last row drops the type as well, so the table holds no empty maps after
            // a removal.
            if (entries.empty()) handlers.erase(it);
        }
    }
    MessageListener::Release(record);
}

// ---- send ----

namespace {
// Set to a constant, so this is ready before any dynamic initialiser runs, and a source installed
// by one is not overwritten later.
MessageManager::MessageSource g_messageSource = nullptr;
bool g_warnedNoMessageSource = false;
}  // namespace

void MessageManager::SetMessageSource(MessageSource source) {
    g_messageSource = source;
    // Rearms the warning, so removing the source later by passing null is reported once again.
    g_warnedNoMessageSource = false;
}

void MessageManager::Send(engine::Object* sender, MessageRecipient recipient, std::string_view messageType,
                          std::any data, float delay) {
    if (!g_messageSource) {
        if (!g_warnedNoMessageSource) {
            g_warnedNoMessageSource = true;
            engine::Log::Warning("MessageManager: no message source is installed; \"" + std::string(messageType) +
                                 "\" and later sends are dropped");
        }
        return;
    }
    IMessage* message = g_messageSource();
    message->SetSender(sender);
    message->SetRecipient(std::move(recipient));
    message->SetType(std::string(messageType));
    message->SetData(std::move(data));
    message->SetDelay(delay);
    if (delay != MessageDelayType::Immediate) {
        SendMessage(message, false);  // deferred: the per-frame pass releases it
        return;
    }
    // An immediate message lives during the call only; it goes back also when a handler throws.
    struct ReleaseAtEnd {
        IMessage* m;
        ~ReleaseAtEnd() { m->Release(); }
    } release{message};
    SendMessage(message, false);
}

void MessageManager::SendMessage(std::string_view messageType, float delay) {
    Send(nullptr, MessageRecipient(std::string()), messageType, {}, delay);
}
void MessageManager::SendMessage(std::string_view messageType, std::string_view recipient, float delay) {
    Send(nullptr, MessageRecipient(std::string(recipient)), messageType, {}, delay);
}
void MessageManager::SendMessage(engine::Object* sender, std::string_view messageType, std::any data, float delay) {
    Send(sender, MessageRecipient(std::string()), messageType, std::move(data), delay);
}
void MessageManager::SendMessage(engine::Object* sender, std::string_view recipient, std::string_view messageType,
                                 std::any data, float delay) {
    Send(sender, MessageRecipient(std::string(recipient)), messageType, std::move(data), delay);
}
void MessageManager::SendMessage(engine::Object* sender, engine::Object* recipient, std::string_view messageType,
                                 std::any data, float delay) {
    Send(sender, recipient ? MessageRecipient(recipient) : MessageRecipient(std::string()), messageType,
         std::move(data), delay);
}

void MessageManager::SendMessage(IMessage* message, bool force) {
    if (!message) return;
    // A message with Id 7 and no type is looked up under "7". The text is stored in the message,
    // so listeners see it as the type too.
    if (message->Type().empty() && message->Id() != 0) message->SetType(std::to_string(message->Id()));

    if (message->Delay() != MessageDelayType::Immediate) {
        auto& delayed = S().delayedMessages;
        // A message already waiting is not added again. Listed twice, it would lose the frame time
        // twice in each pass.
        if (std::find(delayed.begin(), delayed.end(), message) == delayed.end()) {
            message->SetFrameIndex(FrameIndex);
            delayed.push_back(message);
        }
        return;
    }

    bool received = false;
    auto& handlers = S().handlers;
    auto it = handlers.find(message->Type());
    if (it != handlers.end()) {
        // Kept alive here even if a handler clears the table; entries are read by index, so a
        // handler that changes this map at once cannot invalidate the walk.
        std::shared_ptr<FilterMap> map = it->second;
        // Copied because a handler may change the message's type while the walk still needs the
        // original for its cleanup requests.
        const std::string type = message->Type();
        for (size_t i = 0; i < map->entries_.size(); ++i) {
            // Filter and handler are copies because an immediate subscription made inside the
            // handler can reallocate the rows while Invoke is still running.
            std::string filter = map->entries_[i].first;
            MsgAction handler = map->entries_[i].second;
            if (handler.HasDeadHandlers()) {
                handler = handler.WithoutDeadHandlers();
                map->entries_[i].second = handler;
            }
            if (handler.IsNull()) {
                // Queued rather than immediate, since erasing here would shift the rows under the
                // index. Several sends before the next pass may queue the same cleanup; once the
                // row is gone the later ones find nothing.
                Unsubscribe(type, filter, MsgAction(), false);
                continue;
            }
            if (!filter.empty()) {
                // A send without a recipient carries the empty text, which equals no non-empty
                // filter. A destroyed recipient has no name at all and is skipped as well.
                std::optional<std::string> name = message->Recipient().Name();
                if (!name || !EqualsIgnoringCase(filter, *name)) continue;
            }
            // Set before the call, so that if a handler throws out of the per-frame pass, the next
            // pass sweeps the message out instead of dispatching it again.
            message->SetIsSent(true);
            received = true;
            handler.Invoke(*message);
        }
    }
    if (received) return;
    if (ForwardUnhandled && UnhandledMessageHandler) UnhandledMessageHandler.Invoke(*message);
    // The pass sends with force true: a message nobody received is marked handled, so the sweep
    // removes and releases it instead of keeping it listed forever.
    if (!message->IsHandled()) message->SetIsHandled(force);
}

// ---- per-frame pass ----

void MessageManager::ProcessFrame() {
    // Handlers may defer messages during the walk and so reallocate this vector; the reference to
    // the vector and the index stay valid where an iterator would not.
    auto& delayed = S().delayedMessages;
    const float frameTime = engine::Time::deltaTime();
    // Messages deferred during this walk are visited in it too (the length is read anew).
    for (size_t i = 0; i < delayed.size(); ++i) {
        IMessage* message = delayed[i];
        if (message->Delay() != MessageDelayType::NextUpdate) {
            // A delay of 1.0 with frames of 0.25 s goes 0.75, 0.5, 0.25, 0 and is due in the
            // fourth pass. With a frame time of 0 it does not shrink, while next-update messages
            // still go out.
            float left = message->Delay() - frameTime;
            // Within the engine's time tolerance a delay that has run down is due (30 frames of
            // 1/60 s make exactly 0.5 s).
            if (left < static_cast<float>(engine::Time::kTolerance)) left = MessageDelayType::Immediate;
            message->SetDelay(left);
        } else if (message->FrameIndex() < FrameIndex) {
            // The strict comparison holds back messages sent during the current pass: one deferred
            // by a handler in pass 6 records 6, fails 6 < 6, and goes out in pass 7.
            message->SetDelay(MessageDelayType::Immediate);
        }
        // The delay must already be Immediate here, or SendMessage would take its deferral branch
        // and return without dispatching.
        if (!message->IsSent() && message->Delay() == MessageDelayType::Immediate) SendMessage(message, true);
    }
    // Sweeping is a separate loop so that the walk above never skips a message, and it runs
    // backwards so that an erase moves only entries already checked.
    for (size_t i = delayed.size(); i-- > 0;) {
        IMessage* message = delayed[i];
        if (!message->IsSent() && !message->IsHandled()) continue;
        delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
        if (message->IsHandled()) message->Release();
    }
    auto& state = S();
    {
        std::vector<MessageListener*> removals = std::move(state.pendingRemovals);
        state.pendingRemovals.clear();
        // Removals come before adds, so an add and a removal of one handler queued between the
        // same two passes leave it subscribed, whichever was called first.
        for (size_t i = removals.size(); i-- > 0;) ApplyUnsubscription(removals[i]);
    }
    {
        std::vector<MessageListener*> adds = std::move(state.pendingAdds);
        state.pendingAdds.clear();
        for (size_t i = adds.size(); i-- > 0;) ApplySubscription(adds[i]);
    }
}

// ---- state ----

const MessageManager::HandlerTable& MessageManager::Handlers() { return S().handlers; }
// This is the live list, not a copy; the next deferral or pass changes it under the reader.
const std::vector<IMessage*>& MessageManager::DelayedMessages() { return S().delayedMessages; }
size_t MessageManager::PendingAddCount() { return S().pendingAdds.size(); }
size_t MessageManager::PendingRemovalCount() { return S().pendingRemovals.size(); }

void MessageManager::ClearMessages() { S().delayedMessages.clear(); }

void MessageManager::ClearListeners() {
    auto& state = S();
    // A dispatch in progress holds its own pointer to its map, so it still walks the remaining
    // rows after this.
    state.handlers.clear();
    // The records go back to their pool rather than being lost with the lists.
    std::vector<MessageListener*> records = std::move(state.pendingAdds);
    records.insert(records.end(), state.pendingRemovals.begin(), state.pendingRemovals.end());
    // Both lists are emptied before the records are released, so no record is queued and pooled at
    // the same time.
    state.pendingAdds.clear();
    state.pendingRemovals.clear();
    for (MessageListener* r : records) MessageListener::Release(r);
}

// The installed message source is left alone, so sends that worked before the reset still work
// after it.
void MessageManager::ResetForTests() {
    ClearMessages();
    ClearListeners();
    FrameIndex = 0;
    ForwardUnhandled = false;
    UnhandledMessageHandler = nullptr;
}

}  // namespace Dunmore::Codes::Util::MessageManager
