#pragma once
// The system's share sheet (on a desktop: the clipboard).
#include <memory>
#include <string_view>

namespace rl {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(std::string_view title, std::string_view subject, std::string_view text) = 0;

    /// With nothing installed: nothing is shared.
    static std::unique_ptr<ShareSheet> make_fallback();
};

}  // namespace rl
