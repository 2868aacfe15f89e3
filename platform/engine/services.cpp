/*
 * Throws the error that Services::get() ends in for a type with neither an installed instance nor
 * a fallback.
 */
#include "platform/engine/services.h"

#include <stdexcept>
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

void Services::missing_service(const std::type_info& type) {
    throw std::logic_error("no " + reflected_type_name(type) +
                           " service is installed; the app (or the test) must provide one with Engine::provide()");
}

}  // namespace rl
