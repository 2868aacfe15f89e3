/*
 * Turns a type's reflect() list into a TypeInfo through which its members are read, copied,
 * written and called by name. The first type_info_of<T>() call runs T::reflect() with a Reflect<T>
 * builder, which stores type-erased closures and method pointers, then registers the result. When
 * run, these use FieldCodec<F> for loading and cloning, field_json() for output and value_as() for
 * arguments, and record fields recurse through their own TypeInfo. Since the field closures take
 * void*, the pointer handed to them must address a T exactly, which TypeInfo::self provides for
 * components.
 */
#pragma once
// Reflect<T>: each component (or plain record) declares its fields and callable methods once,
//   static void reflect(Reflect<EnemyWaveSystem>& r) {
//       r.field("MyLevels", &EnemyWaveSystem::MyLevels).method("MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack);
//   }
// and the same list serves scene files, named messages, delayed calls, buttons and tools.
#include <cstring>
#include <limits>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/asset_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/type_info.h"

namespace rl {

template <class T>
class Reflect;

// A class that merely inherits a base's reflect(Reflect<Base>&) does not satisfy this, as
// Reflect<T> does not convert to Reflect<Base>; it needs a reflect() of its own that lists the
// inherited members too.
template <class T>
concept Reflected = requires(Reflect<T>& r) { T::reflect(r); };

template <class T>
concept Record = Reflected<T> && !std::is_base_of_v<Component, T>;

/// The name a type is known by in scene files: its C++ name without namespaces.
std::string reflected_type_name(const std::type_info& type);

template <class T>
TypeInfo& type_info_of();

// ---- Reading field values from scene files and copying them for instantiate ----

template <class T>
struct FieldCodec;

/// Fails unless the whole number `n` lies in [lo, hi] (wider types are clamped to long long).
void check_integer_range(const SceneNode& n, LoadContext& c, long long lo, long long hi);
/// Fails unless the number's magnitude is at most `limit`.
void check_float_range(const SceneNode& n, LoadContext& c, double limit);

// Brings a type's limits into long long before the check. For a 64-bit unsigned type, hi is
// 18446744073709551615 and becomes 9223372036854775807; std::cmp_greater compares the true values
// even when the signedness of the types differs.
template <class I>
void read_integer_in_range(const SceneNode& n, LoadContext& c, I lo, I hi) {
    constexpr long long kHighest = std::numeric_limits<long long>::max();
    const long long high = std::cmp_greater(hi, kHighest) ? kHighest : static_cast<long long>(hi);
    check_integer_range(n, c, static_cast<long long>(lo), high);
}

// For values that mean the same in a clone as in the source, so the CloneMap is ignored.
template <class T>
struct PlainCopy {
    static void copy(T& to, const T& from, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void read(bool& v, const SceneNode& n, LoadContext& c) {
        if (n.kind() != SceneNode::Kind::boolean) c.fail(std::string("expected true or false, found ") + n.kind_name());
        v = n.as_bool();
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> : PlainCopy<T> {
    static void read(T& v, const SceneNode& n, LoadContext& c) {
        if (!n.is_integer()) c.fail(std::string("expected a whole number, found ") + n.kind_name());
        // Must come before the cast, which would wrap silently: for an 8-bit unsigned field the
        // range is 0 to 255, so 300 fails here instead of becoming 44.
        read_integer_in_range(n, c, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        v = static_cast<T>(n.as_integer());
    }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> : PlainCopy<T> {
    static void read(T& v, const SceneNode& n, LoadContext& c) {
        if (!n.is_integer()) c.fail(std::string("expected a whole number (enum value), found ") + n.kind_name());
        using U = std::underlying_type_t<T>;
        // The range is that of the underlying type, not of the declared enumerators, so a number
        // without an enumerator passes.
        read_integer_in_range(n, c, std::numeric_limits<U>::min(), std::numeric_limits<U>::max());
        v = static_cast<T>(n.as_integer());
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> : PlainCopy<T> {
    static void read(T& v, const SceneNode& n, LoadContext& c) {
        if (n.kind() != SceneNode::Kind::number) c.fail(std::string("expected a number, found ") + n.kind_name());
        check_float_range(n, c, std::numeric_limits<T>::max());
        v = static_cast<T>(n.as_number());
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void read(std::string& v, const SceneNode& n, LoadContext& c) {
        if (n.kind() != SceneNode::Kind::string) c.fail(std::string("expected a string, found ") + n.kind_name());
        v = n.as_string();
    }
};

/// An asset by its path under the asset folder, or null for none.
template <>
struct FieldCodec<AssetRef> : PlainCopy<AssetRef> {
    static void read(AssetRef& v, const SceneNode& n, LoadContext& c) {
        if (n.is_null()) {
            v = {};
            return;
        }
        if (n.kind() != SceneNode::Kind::string) c.fail(std::string("expected an asset path (a string) or null, found ") + n.kind_name());
        const std::string name = n.as_string();
        const std::string file = c.asset_path(name);
        if (!std::filesystem::is_regular_file(file)) c.fail("asset '" + name + "' not found (looked for " + file + ")");
        v = AssetRef(name, file);
    }
};

/// Reads an array of exactly `count` numbers.
void read_numbers(const SceneNode& n, LoadContext& c, float* out, int count);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    static void read(glm::vec<N, float, glm::defaultp>& v, const SceneNode& n, LoadContext& c) {
        read_numbers(n, c, &v[0], N);
    }
};

/// Rotations are written as Euler angles [pitch, yaw, roll] in degrees.
template <>
struct FieldCodec<Quat> : PlainCopy<Quat> {
    static void read(Quat& v, const SceneNode& n, LoadContext& c) {
        Vec3 angles;
        read_numbers(n, c, &angles[0], 3);
        v = euler(angles);
    }
};

/// An object reference: a path from the file's root ("Village/Church"), null, or for
/// templates {"prefab": "soldier"}.
template <>
struct FieldCodec<Ref<Object>> {
    static void read(Ref<Object>& v, const SceneNode& n, LoadContext& c) {
        if (n.kind() == SceneNode::Kind::object && n.has("prefab") && n.size() == 1) {
            if (n["prefab"].kind() != SceneNode::Kind::string) c.fail("'prefab' must be the name of a prefab");
            v = &c.load_prefab(n["prefab"].as_string());
            return;
        }
        // The callback answers with an error text, empty for success. It holds v by reference, so
        // v must stay at its address until the callback has run.
        c.resolve_object(n, [&v](Object* o) { v = o; return std::string(); });
    }
    // Mapped rather than assigned, so that a clone can point at its own copy of the target; a
    // target that is gone is passed on as null.
    static void copy(Ref<Object>& to, const Ref<Object>& from, const CloneMap& map) { to = map.map(from.get()); }
};

/// A component reference: the path of the object that carries a component of that type.
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& v, const SceneNode& n, LoadContext& c) {
        c.resolve_object(n, [&v](Object* o) {
            if (o == nullptr) {
                v = nullptr;
                return std::string();
            }
            v = o->get_component<T>();
            if (v) return std::string();
            return "object '" + o->path() + "' has no " + reflected_type_name(typeid(T)) + " component";
        });
    }
    static void copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) {
        to = static_cast<T*>(map.map(static_cast<Component*>(from.get())));
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void read(std::vector<E>& v, const SceneNode& n, LoadContext& c) {
        if (n.kind() != SceneNode::Kind::array) c.fail(std::string("expected an array, found ") + n.kind_name());
        v.clear();
        // Sized once before the first element is read, because an element's reader may keep a
        // reference to its slot, as the Ref codecs' callbacks do, and later growth would move the
        // slots.
        v.resize(n.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            c.push_field(index_field(i));
            if constexpr (std::is_same_v<E, bool>) {
                // vector<bool> packs its bits and has no bool& to give, so the value goes through
                // a local.
                bool b = false;
                FieldCodec<bool>::read(b, n[i], c);
                v[i] = b;
            } else {
                FieldCodec<E>::read(v[i], n[i], c);
            }
            c.pop_field();
        }
    }
    static void copy(std::vector<E>& to, const std::vector<E>& from, const CloneMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                to[i] = from[i];
            } else {
                // Element by element, so that references inside the elements go through the map
                // too.
                FieldCodec<E>::copy(to[i], from[i], map);
            }
        }
    }
};

/// Reads the members of a reflected record from a JSON object.
void read_record_fields(const TypeInfo& info, void* self, const SceneNode& n, LoadContext& c);

template <Record T>
struct FieldCodec<T> {
    static void read(T& v, const SceneNode& n, LoadContext& c) { read_record_fields(type_info_of<T>(), &v, n, c); }
    static void copy(T& to, const T& from, const CloneMap& map) {
        // Copies just the reflected fields; a member missing from reflect() keeps the value it has
        // in the target.
        for (const FieldInfo& f : type_info_of<T>().fields) f.copy(&to, &from, map);
    }
};

// ---- Writing field values as JSON text, for tools that read fields by name ----

/// `text` as a JSON string literal.
std::string json_quote(std::string_view text);
/// A number as JSON (null when it is not finite).
std::string json_number(double value);

// The order of the tests matters: bool is also integral and would come out as 1 or 0, std::string
// also has begin(), end() and size() and would become an array of character codes, and Quat can be
// indexed like a vector and would lose its Euler form.
template <class F>
std::string field_json(const F& v) {
    if constexpr (requires { FieldCodec<F>::write(v); }) {
        return FieldCodec<F>::write(v);
    } else if constexpr (std::is_same_v<F, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_enum_v<F>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<F>) {
        return std::to_string(v);
    } else if constexpr (std::is_floating_point_v<F>) {
        return json_number(v);
    } else if constexpr (std::is_same_v<F, std::string>) {
        return json_quote(v);
    } else if constexpr (std::is_same_v<F, AssetRef>) {
        return v.empty() ? std::string("null") : json_quote(v.name());
    } else if constexpr (std::is_same_v<F, Quat>) {
        return field_json(rl::euler_angles(v));
    } else if constexpr (requires { F::length(); v[0]; }) {
        std::string out = "[";
        for (glm::length_t i = 0; i < F::length(); ++i) {
            if (i > 0) out += ',';
            out += json_number(v[i]);
        }
        return out + "]";
    } else if constexpr (requires { v.get(); v.was_set(); }) {
        const auto* target = v.get();
        if (target == nullptr) return "null";
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*target)>, Object>) return json_quote(target->path());
        else return json_quote(target->object().path());
    } else if constexpr (requires { v.begin(); v.end(); v.size(); }) {
        std::string out = "[";
        bool first = true;
        for (const auto& e : v) {
            out += first ? "" : ",";
            first = false;
            if constexpr (std::is_same_v<typename F::value_type, bool>) out += e ? "true" : "false";
            else out += field_json(e);
        }
        return out + "]";
    } else if constexpr (Record<F>) {
        std::string out = "{";
        bool first = true;
        for (const FieldInfo& f : type_info_of<F>().fields) {
            if (!first) out += ',';
            out += json_quote(f.name);
            out += ':';
            out += f.write ? f.write(&v) : std::string("null");
            first = false;
        }
        return out + "}";
    } else {
        // A type that no branch covers still compiles and is written as null.
        return "null";
    }
}

// ---- Converting a message argument to a method's parameter ----

template <class P>
P value_as(const Value& v) {
    using D = std::remove_cvref_t<P>;
    // D drops const and reference from P, so parameters by value and by const reference choose the
    // same branch. bool is tested ahead of the integers because it also counts as integral. The
    // final assertion depends on D, so it fires just for a type that reaches it.
    if constexpr (std::is_same_v<D, Value>) return v;
    else if constexpr (std::is_same_v<D, bool>) return v.as_bool();
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(v.as_int());
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(v.as_int());
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(v.as_float());
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return v.as_string();
    else if constexpr (std::is_same_v<D, Object*>) return v.as_object();
    else if constexpr (std::is_same_v<D, Ref<Object>>) return Ref<Object>(v.as_object());
    else static_assert(sizeof(D) == 0, "this parameter type cannot be passed by name");
}

// Builder passed to T::reflect(); it appends to the TypeInfo and returns itself for chaining. It
// is a short-lived local in type_info_of(), so what it stores must stand without it: the closures
// capture the member pointer, not this.
template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    /// A field of T or of one of its base classes.
    template <class F, class B>
        requires std::is_base_of_v<B, T>
    Reflect& field(std::string_view name, F B::*member) {
        // The three closures are reader, copier and writer. Their void* is cast straight to T*, so
        // it must have started as a T*; a Component* with a different address would reach the
        // wrong bytes. A member of a base class B is then reached through the T.
        info_.fields.push_back(FieldInfo{
            std::string(name),
            [member](void* self, const SceneNode& n, LoadContext& c) {
                FieldCodec<F>::read(static_cast<T*>(self)->*member, n, c);
            },
            [member](void* self, const void* source, const CloneMap& map) {
                FieldCodec<F>::copy(static_cast<T*>(self)->*member, static_cast<const T*>(source)->*member, map);
            },
            [member](const void* self) { return field_json(static_cast<const T*>(self)->*member); }});
        return *this;
    }

    /// A method of T or of a base class, taking nothing or one parameter (converted from the Value).
    template <class R, class B>
        requires std::is_base_of_v<B, T>
    Reflect& method(std::string_view name, R (B::*fn)()) {
        // The type given to call_plain must be exactly that of fn, because the pointer is rebuilt
        // from raw bytes as that type. B is deduced as the class that declares the method, which
        // may be a base of T.
        return add_method(name, fn, &call_plain<R (B::*)()>);
    }
    template <class R, class B>
        requires std::is_base_of_v<B, T>
    Reflect& method(std::string_view name, R (B::*fn)() const) {
        return add_method(name, fn, &call_plain<R (B::*)() const>);
    }
    template <class R, class B, class P>
        requires std::is_base_of_v<B, T>
    Reflect& method(std::string_view name, R (B::*fn)(P)) {
        return add_method(name, fn, &call_with<R (B::*)(P), P>);
    }
    template <class R, class B, class P>
        requires std::is_base_of_v<B, T>
    Reflect& method(std::string_view name, R (B::*fn)(P) const) {
        return add_method(name, fn, &call_with<R (B::*)(P) const, P>);
    }

private:
    // Undoes the memcpy in add_method(). The bytes carry no type, so M must be the one they were
    // stored with.
    template <class M>
    static M member_of(const void* bytes) {
        M fn;
        std::memcpy(&fn, bytes, sizeof(M));
        return fn;
    }
    template <class M>
    static void call_plain(const void* member, Component& self, const Value&) {
        (static_cast<T&>(self).*member_of<M>(member))();
    }
    template <class M, class P>
    static void call_with(const void* member, Component& self, const Value& v) {
        (static_cast<T&>(self).*member_of<M>(member))(value_as<P>(v));
    }
    template <class M>
    Reflect& add_method(std::string_view name, M fn, MethodInfo::Invoker invoke) {
        static_assert(std::is_base_of_v<Component, T>, "only components have methods callable by name");
        static_assert(sizeof(M) <= sizeof(MethodInfo::member), "member function pointer too large");
        MethodInfo info{NameId(name), invoke};
        // A member function pointer cannot be cast to void*, so its bytes are copied into the
        // fixed buffer whose size the assertion above checks.
        std::memcpy(info.member, &fn, sizeof(M));
        info_.methods.push_back(info);
        return *this;
    }

    TypeInfo& info_;
};

/// True when T (or a base between it and Component) overrides the hook: the member pointer's
/// class is then not Component itself.
template <class M>
inline constexpr bool overrides_hook = !std::is_same_v<M, void (Component::*)()>;

template <class T>
TypeInfo& type_info_of() {
    // The static runs this initialiser once, on the first call, and later calls return the same
    // TypeInfo. T::reflect() must not reach type_info_of<T>() for the same T while it runs;
    // field() keeps to this by looking up nested records inside closures that run later.
    static TypeInfo& info = [] () -> TypeInfo& {
        static TypeInfo made;
        made.name = reflected_type_name(typeid(T));
        made.type = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            // An abstract type or one without a default constructor gets no create function here,
            // yet its fields and methods are still described.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                made.create = [] { return std::unique_ptr<Component>(new T()); };
            }
            // Adjusts the address to that of the T, which can differ from its Component part under
            // multiple inheritance, before the type is erased.
            made.self = [](Component* c) -> void* { return static_cast<T*>(c); };
            if constexpr (requires { T::execution_order; }) made.execution_order = T::execution_order;
            // &T::on_update has the type of the class that declares it, so an override in
            // EnemyWaveSystem gives void (EnemyWaveSystem::*)() and true, while no override gives
            // void (Component::*)() and false. Overloading a hook name in T would make the
            // expression ambiguous.
            made.takes_hook[static_cast<int>(FrameHook::update)] = overrides_hook<decltype(&T::on_update)>;
            made.takes_hook[static_cast<int>(FrameHook::late_update)] = overrides_hook<decltype(&T::on_late_update)>;
            made.takes_hook[static_cast<int>(FrameHook::gui)] = overrides_hook<decltype(&T::on_gui)>;
        }
        if constexpr (Reflected<T>) {
            Reflect<T> r(made);
            T::reflect(r);
        }
        // Indexed after reflect() has added the methods, and registered last so that the registry
        // receives a finished entry.
        made.index_methods();
        TypeRegistry::add(made);
        return made;
    }();
    return info;
}

/// Makes these types known to scene files by name.
template <class... T>
void register_types() {
    (type_info_of<T>(), ...);
}

template <class T>
T& Object::add_component() {
    // The downcast relies on the overload returning the component that T's TypeInfo describes.
    return static_cast<T&>(add_component(type_info_of<T>()));
}

}  // namespace rl
