/*
 * Supplies the fallback link opener, which answers false to each address and starts nothing.
 */
#include "platform/services/link_opener.h"

namespace rl {
namespace {

class RefusingLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view) override { return false; }
};

}  // namespace

std::unique_ptr<LinkOpener> LinkOpener::make_fallback() { return std::make_unique<RefusingLinkOpener>(); }

}  // namespace rl
