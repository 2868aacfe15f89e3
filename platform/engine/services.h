#pragma once
// The outside services the game reaches through the engine (settings store, web requests, ad
// network, remote configuration, analytics, share, link opener): one instance of each interface,
// installed by the app and swapped by tests, instead of process-wide setters.
#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace rl {

/// A service interface that can stand in for itself when nothing was installed (an in-memory
/// store, a network that never fills): `static std::unique_ptr<T> make_fallback();`.
template <class T>
concept HasFallback = requires {
    { T::make_fallback() } -> std::convertible_to<std::unique_ptr<T>>;
};

/// A service with work to finish at the game's safe points (a scene change, a mission's end,
/// quitting), such as folding a write-ahead log into its file: `void checkpoint();`.
template <class T>
concept HasSafePoint = requires(T& service) { service.checkpoint(); };

class Services {
public:
    /// Throws std::logic_error naming the service type that nobody installed.
    [[noreturn]] static void missing_service(const std::type_info& type);

    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// Installs `service` as the one T, owned here; a T installed before is dropped.
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& installed = *service;
        entries_[typeid(T)] = Entry{std::shared_ptr<void>(std::move(service)), &installed, safe_point_of<T>()};
        return installed;
    }
    /// Installs `service` as the one T; the caller keeps it alive while it is installed.
    template <class T>
    T& provide(T& service) {
        entries_[typeid(T)] = Entry{nullptr, &service, safe_point_of<T>()};
        return service;
    }
    /// Removes the T (a later get() makes the fallback again).
    template <class T>
    void remove() {
        entries_.erase(typeid(T));
    }

    /// The installed T, or nullptr.
    template <class T>
    T* find() const {
        const auto it = entries_.find(typeid(T));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second.service);
    }
    /// The installed T; when there is none, T's fallback is made and installed, and a T without
    /// one is a programming error reported by name.
    template <class T>
    T& get() {
        if (T* found = find<T>()) return *found;
        if constexpr (HasFallback<T>) {
            return provide<T>(T::make_fallback());
        } else {
            missing_service(typeid(T));
        }
    }

    /// Drops every service (owned ones are destroyed).
    void clear() { entries_.clear(); }

    /// Lets every installed service that has one run its checkpoint().
    void reach_safe_point() {
        for (auto& [type, entry] : entries_)
            if (entry.safe_point) entry.safe_point(entry.service);
    }

private:
    struct Entry {
        std::shared_ptr<void> owned;
        void* service = nullptr;
        void (*safe_point)(void*) = nullptr;
    };

    template <class T>
    static constexpr void (*safe_point_of())(void*) {
        if constexpr (HasSafePoint<T>) return [](void* service) { static_cast<T*>(service)->checkpoint(); };
        else return nullptr;
    }

    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace rl
