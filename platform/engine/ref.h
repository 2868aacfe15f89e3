#pragma once
// Ref<T>: a reference to an object or component that reads as null once its target is gone.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/engine/live_table.h"

namespace rl {

/// Thrown when code follows a reference whose target is missing; the engine logs it with
/// the object and component whose hook threw, and the frame goes on.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), handle_(target ? target->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr when none was set or it has been destroyed.
    T* get() const { return target_ != nullptr && LiveTable::get(handle_) ? target_ : nullptr; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return get() != nullptr; }
    /// True when a target was set, even if it is gone now.
    bool was_set() const { return target_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& require() const {
        T* target = get();
        if (target == nullptr) throw MissingReference("a reference that is not set or whose target was destroyed was used");
        return *target;
    }

    T* target_ = nullptr;
    Handle handle_{};
};

}  // namespace rl
