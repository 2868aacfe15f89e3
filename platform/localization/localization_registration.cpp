/*
 * Registers the LanguageSwitcher component type in a single call.
 */
#include "platform/localization/localization_registration.h"

#include "platform/localization/language_switcher.h"

namespace rl {

void register_localization_types() { register_types<LanguageSwitcher>(); }

}  // namespace rl
