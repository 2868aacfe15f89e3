#include "platform/web/web_requests.h"

namespace rl {

WebRequests::~WebRequests() = default;

}  // namespace rl
