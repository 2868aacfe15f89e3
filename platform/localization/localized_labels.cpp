/*
 * Gives the UI system two callbacks, one translating a term and one returning the version; both
 * hold Localization by reference, so it must outlive their use.
 */
#include "platform/localization/localized_labels.h"

#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/ui/ui_system.h"

namespace rl {

void translate_interface_labels(Engine& engine) {
    Localization& texts = engine.system<Localization>();
    engine.system<UiSystem>().set_translator([&texts](std::string_view term) { return texts.translate(term); },
                                             [&texts] { return static_cast<std::uint64_t>(texts.version()); });
}

}  // namespace rl
