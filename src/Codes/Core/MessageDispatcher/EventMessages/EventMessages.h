#pragma once
// Payload records that messages of the string-keyed channel carry. The sender fills the fields.
//
// In use: MsgEventParam<PhoneMailItem*, int> (a mail item and the index of the pressed mail
// button, sent by level L031 with "OnButtonClicked"); MsgEventParam<ERestType, Transform*>
// (a table item's rest type and the transform to attach, which level L014 listens for under
// "L014KillMosquito"). A handler tests the payload's type before it reads it:
//
//   if (auto* p = std::any_cast<MsgEventParam<PhoneMailItem*, int>>(&message.Data())) ...
namespace Codes::Core::MessageDispatcher::EventMessages {

// Two values; MsgEventParam<T> holds one.
template <class T, class K = void>
struct MsgEventParam {
    T First{};
    K Second{};
};

template <class T>
struct MsgEventParam<T, void> {
    T First{};
};

}  // namespace Codes::Core::MessageDispatcher::EventMessages
