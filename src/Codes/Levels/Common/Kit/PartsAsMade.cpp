/*
 * Records a transform tree as a flat list and later writes the recorded poses back part by part.
 * Restore and KillTweens walk the list that Keep last filled, so both do nothing before the first
 * Keep, and a second Keep replaces the record.
 */
#include "Codes/Levels/Common/Kit/PartsAsMade.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Kit {

void PartsAsMade::Keep(engine::Transform& root) {
    parts_.clear();
    // Depth first from the root, the root first.
    struct Walk {
        std::vector<Part>& out;
        void operator()(engine::Transform& t) {
            out.push_back({&t, t.localPosition(), t.localRotation(), t.localScale(), t.gameObject().activeSelf()});
            for (int i = 0; i < t.childCount(); ++i)
                if (auto* child = t.GetChild(i)) (*this)(*child);
        }
    };
    Walk{parts_}(root);
}

void PartsAsMade::Restore() const {
    for (size_t i = 0; i < parts_.size(); ++i) {
        const auto& made = parts_[i];
        auto* t = made.part.get();
        if (!t) continue;
        t->SetLocalPosition(made.localPosition);
        t->SetLocalRotation(made.localRotation);
        t->SetLocalScale(made.localScale);
        // Entry 0 is the root because the walk pushes a transform before its children, so the
        // index test alone exempts it.
        if (i > 0 && t->gameObject().activeSelf() != made.active) t->gameObject().SetActive(made.active);
    }
}

void PartsAsMade::KillTweens(bool complete) const {
    for (const auto& made : parts_)
        if (auto* t = made.part.get()) engine::tween::Kill(*t, complete);
}

}  // namespace Codes::Levels::Common::Kit
