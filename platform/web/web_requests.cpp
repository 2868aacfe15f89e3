/*
 * Turns callback requests into something a routine can co_await: the callback and the awaiter
 * share one state, which the first fills and the second watches through its flag.
 */
#include "platform/web/web_requests.h"

namespace rl {
namespace {

std::shared_ptr<WebAwaiter::State> new_state() { return std::make_shared<WebAwaiter::State>(); }

WebRequests::Done fill(const std::shared_ptr<WebAwaiter::State>& state) {
    return [state](const WebResponse& response) {
        state->response = response;
        state->done = true;
    };
}

}  // namespace

WebRequests::~WebRequests() = default;

// The wait condition copies the pointer instead of capturing `this`, so moving the awaiter leaves
// it valid.
WebAwaiter::WebAwaiter(std::shared_ptr<State> state)
    : state_(std::move(state)), wait_(wait_until([state = state_] { return state->done; })) {}

WebAwaiter web_get(WebRequests& web, std::string_view address) {
    auto state = new_state();
    web.get(address, fill(state));
    return WebAwaiter(state);
}

WebAwaiter web_get_image(WebRequests& web, std::string_view address) {
    auto state = new_state();
    web.get_image(address, fill(state));
    return WebAwaiter(state);
}

}  // namespace rl
