#pragma once
// Opens an outbound address (store page, privacy page) in the desktop's browser or store.
#include <memory>
#include <string_view>

namespace rl {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Hands the address to the opener; false when it was refused (not an allowed address) or
    /// could not be handed over.
    virtual bool open(std::string_view address) = 0;

    /// With nothing installed: no link is opened.
    static std::unique_ptr<LinkOpener> make_fallback();
};

}  // namespace rl
