#pragma once
// Liveness-checked references to engine objects. A Ref reads as empty once its target
// has been destroyed (at the end of the frame the destruction was asked for); it never dangles.
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Object;
class RefTarget;

// Shared between an object and every Ref to it; main thread only, so the count is plain.
// Tokens are kept for reuse once their last holder lets go: objects made and destroyed again
// and again (a queue's slots, a crowd's cars) take the tokens of those gone before.
struct LifeToken {
    RefTarget* target = nullptr;
    uint32_t refs = 0;
    LifeToken* nextFree = nullptr;

    static LifeToken* Make(RefTarget* target);
    static void Free(LifeToken* t);

    static void Retain(LifeToken* t) {
        if (t) ++t->refs;
    }
    // Every holder of a token holds one count of it, so a release frees the token only when no
    // other holder is left to read it. GCC 12, optimising a function that drops two holders of
    // one token (a Ref and its copy in a lambda, say), cannot see the count and warns that the
    // second release reads the token the first one freed (-Wuse-after-free); it cannot happen,
    // the first release left the second holder's count. The warning is turned off here only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    static void Release(LifeToken* t) {
        if (t && --t->refs == 0) Free(t);
    }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
};

// What a Ref can point at: holds the liveness token its Refs share, made on the first Ref and
// cleared when the target goes (engine objects derive from it through Object).
class RefTarget {
protected:
    RefTarget() = default;
    ~RefTarget() { KillToken(); }
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    // Every Ref to this reads as empty from now on.
    void KillToken() {
        if (token_) {
            token_->target = nullptr;
            LifeToken::Release(token_);
            token_ = nullptr;
        }
    }

private:
    friend LifeToken* TokenOf(RefTarget* target);
    LifeToken* token_ = nullptr;
};

inline LifeToken* TokenOf(RefTarget* target) {
    if (!target) return nullptr;
    if (!target->token_) target->token_ = LifeToken::Make(target);
    return target->token_;
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_) { LifeToken::Retain(token_); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), token_(other.token_) {
        other.ptr_ = nullptr;
        other.token_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }
    ~Ref() { LifeToken::Release(token_); }

    // Assignments and Reset touch the counts only when the token changes. A token held by a Ref
    // has a count of at least one, so retaining and releasing the same token could never free
    // it; but GCC 12 cannot see that count and warned (-Wuse-after-free) that the token read
    // after the release might be freed. With the same token nothing is released, and with
    // another the old one is not touched after its release.
    Ref& operator=(const Ref& other) {
        if (token_ != other.token_) {
            LifeToken::Retain(other.token_);
            LifeToken* old = token_;
            token_ = other.token_;
            LifeToken::Release(old);
        }
        ptr_ = other.ptr_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            LifeToken* old = token_;
            ptr_ = other.ptr_;
            token_ = other.token_;
            other.ptr_ = nullptr;
            other.token_ = nullptr;
            // The same token: other's reference is dropped, this one's stays.
            if (old == token_) {
                if (old) --old->refs;
            } else {
                LifeToken::Release(old);
            }
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    // The target while it lives, else null.
    T* get() const { return (token_ && token_->target) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // True when the Ref was set to an object that is gone now.
    bool expired() const { return token_ && !token_->target; }
    // Asks for the memory of its token and of its target ahead of a use (a loop over many Refs
    // fetching those a few places on); reads neither, so a target that is gone is harmless.
    [[gnu::always_inline]] void Prefetch() const {
        __builtin_prefetch(token_);
        __builtin_prefetch(ptr_);
    }

    void Reset(T* target) {
        LifeToken* token = nullptr;
        if (target) {
            if constexpr (std::is_base_of_v<RefTarget, T>) {
                token = TokenOf(static_cast<RefTarget*>(const_cast<std::remove_const_t<T>*>(target)));
            } else {
                token = TokenOf(dynamic_cast<RefTarget*>(const_cast<std::remove_const_t<T>*>(target)));
            }
        }
        if (token != token_) {
            LifeToken::Retain(token);
            LifeToken* old = token_;
            token_ = token;
            LifeToken::Release(old);
        }
        ptr_ = token ? target : nullptr;
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    LifeToken* token_ = nullptr;
};

}  // namespace engine
