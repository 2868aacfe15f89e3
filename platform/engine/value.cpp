/*
 * Reads a Value as whichever type the caller wants. Each accessor switches on kind(), which is the
 * variant's index cast to Kind, so the enumerators and the variant's alternatives must stay in the
 * same order. A kind that does not convert gives false, zero, an empty string or null, not an
 * exception.
 */
#include "platform/engine/value.h"

#include "platform/engine/object.h"

namespace rl {

Value::Value(Object* v) : data_(Ref<Object>(v)) {}

bool Value::as_bool() const {
    switch (kind()) {
        case Kind::boolean: return std::get<bool>(data_);
        case Kind::integer: return std::get<int>(data_) != 0;
        case Kind::floating: return std::get<float>(data_) != 0.0f;
        default: return false;
    }
}

int Value::as_int() const {
    switch (kind()) {
        case Kind::boolean: return std::get<bool>(data_) ? 1 : 0;
        case Kind::integer: return std::get<int>(data_);
        // Truncates towards zero, so 2.9 gives 2 and -2.9 gives -2; the result must fit in an int.
        case Kind::floating: return static_cast<int>(std::get<float>(data_));
        default: return 0;
    }
}

float Value::as_float() const {
    switch (kind()) {
        case Kind::boolean: return std::get<bool>(data_) ? 1.0f : 0.0f;
        case Kind::integer: return static_cast<float>(std::get<int>(data_));
        case Kind::floating: return std::get<float>(data_);
        default: return 0.0f;
    }
}

const std::string& Value::as_string() const {
    // Static, so the returned reference stays valid when there is no string to refer to.
    static const std::string empty;
    return kind() == Kind::string ? std::get<std::string>(data_) : empty;
}

Object* Value::as_object() const {
    return kind() == Kind::object ? std::get<Ref<Object>>(data_).get() : nullptr;
}

std::string Value::describe() const {
    switch (kind()) {
        case Kind::none: return "(none)";
        case Kind::boolean: return as_bool() ? "true" : "false";
        case Kind::integer: return std::to_string(as_int());
        case Kind::floating: return std::to_string(as_float());
        case Kind::string: return '"' + as_string() + '"';
        case Kind::object: {
            // The kind stays `object` after the target is gone; a null here tells that case from
            // an empty Value.
            Object* object = as_object();
            return object ? "object '" + object->name() + "'" : "(destroyed object)";
        }
    }
    return {};
}

}  // namespace rl
