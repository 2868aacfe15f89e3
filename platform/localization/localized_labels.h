#pragma once
// Connects the interface's labels to the term table: a Text with a term shows its translation
// in the language chosen, and looks again whenever the language changes.
namespace rl {

class Engine;

void translate_interface_labels(Engine& engine);

}  // namespace rl
