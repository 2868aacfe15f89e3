/*
 * Forwards a button's language requests to the engine's Localization system; apply and
 * language_name use the button's own language, and no state is kept here.
 */
#include "platform/localization/language_switcher.h"

#include "platform/engine/engine.h"
#include "platform/localization/localization.h"

namespace rl {

void LanguageSwitcher::set_language(std::string code_or_name) { engine().system<Localization>().set_language(code_or_name); }

void LanguageSwitcher::apply() { set_language(language); }

std::string LanguageSwitcher::language_name() const { return engine().system<Localization>().language_name(language); }

}  // namespace rl
