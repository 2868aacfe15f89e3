#pragma once
// The desktop's implementations of the outside services, installed on the engine at start.
namespace rl {

class Engine;
struct AppOptions;

void install_desktop_services(Engine& engine, const AppOptions& options);

}  // namespace rl
