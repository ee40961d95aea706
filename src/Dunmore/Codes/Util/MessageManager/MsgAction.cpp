/*
 * Builds, edits and runs handler lists held through a shared pointer to a const vector. Combine,
 * Remove and WithoutDeadHandlers fill a fresh vector and wrap it in a new value, or hand back an
 * existing value when there is nothing to change. Dereferencing the list is done after a null or
 * count test, since a null value may hold no vector.
 */
#include "Dunmore/Codes/Util/MessageManager/MsgAction.h"

namespace Dunmore::Codes::Util::MessageManager {

MsgAction MsgAction::Combine(const MsgAction& other) const {
    if (other.IsNull()) return *this;
    if (IsNull()) return other;
    std::vector<Handler> joined(*list_);
    joined.insert(joined.end(), other.list_->begin(), other.list_->end());
    return MsgAction(std::move(joined));
}

MsgAction MsgAction::Remove(const MsgAction& other) const {
    if (IsNull() || other.IsNull()) return *this;
    const auto& mine = *list_;
    const auto& theirs = *other.list_;
    // This test also keeps the unsigned subtraction below from wrapping round.
    if (theirs.size() > mine.size()) return *this;
    // Scans from the last possible position down, so the latest run is found first. With mine =
    // [A, B, A] and theirs = [A], start is set to 3, becomes 2 in the test, matches there, and [A,
    // B] is left.
    for (size_t start = mine.size() - theirs.size() + 1; start-- > 0;) {
        bool match = true;
        for (size_t k = 0; k < theirs.size() && match; ++k) match = mine[start + k].SameAs(theirs[k]);
        if (!match) continue;
        std::vector<Handler> rest;
        rest.reserve(mine.size() - theirs.size());
        rest.insert(rest.end(), mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(start));
        rest.insert(rest.end(), mine.begin() + static_cast<std::ptrdiff_t>(start + theirs.size()), mine.end());
        return MsgAction(std::move(rest));
    }
    return *this;
}

void MsgAction::Invoke(IMessage& message) const {
    if (IsNull()) return;
    // The list is immutable and kept alive here, whatever the handlers subscribe or unsubscribe.
    std::shared_ptr<const std::vector<Handler>> list = list_;
    for (const Handler& h : *list) {
        // Tested just before each call, so a target destroyed by an earlier handler in the same
        // run is skipped.
        if (h.Dead() || !h.call) continue;
        h.call(message);
    }
}

bool MsgAction::HasDeadHandlers() const {
    if (IsNull()) return false;
    for (const Handler& h : *list_)
        if (h.Dead()) return true;
    return false;
}

MsgAction MsgAction::WithoutDeadHandlers() const {
    if (!HasDeadHandlers()) return *this;
    std::vector<Handler> live;
    for (const Handler& h : *list_)
        if (!h.Dead()) live.push_back(h);
    return MsgAction(std::move(live));
}

bool operator==(const MsgAction& a, const MsgAction& b) {
    // Two null values both count 0 and compare equal without touching their lists.
    if (a.Count() != b.Count()) return false;
    for (size_t i = 0; i < a.Count(); ++i)
        if (!(*a.list_)[i].SameAs((*b.list_)[i])) return false;
    return true;
}

}  // namespace Dunmore::Codes::Util::MessageManager
