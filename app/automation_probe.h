#pragma once
// How the automation sees the interface: objects by path, the tree as JSON, pressing a button.
#include <string>

#include <nlohmann/json.hpp>

namespace rl {

class Engine;
class Object;

/// An object of the running scenes, shown or hidden: by path ("Canvas/Panel/Play") or by name.
Object* find_any_object(Engine& engine, const std::string& path_or_name);

/// Every object (or those under `under`): path, kind, shown, interactable, text and screen
/// rectangle. Without `all`, only interface objects when the scene has a canvas.
nlohmann::json describe_objects(Engine& engine, const std::string& under, bool all);

/// Presses a button as a click would; an empty text, or why it was refused.
std::string press_object(Engine& engine, Object& target);

}  // namespace rl
