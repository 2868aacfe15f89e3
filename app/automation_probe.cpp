/*
 * Looks up objects in the running scenes, turns them into JSON and passes presses to the event
 * system. A listing first checks whether a canvas exists, then walks the scenes again and
 * describes the objects that pass its filters. Component lookups by kind decide both what counts
 * as interface and which kind is reported. Nothing is cached between calls, so each answer
 * reflects the scenes as they are at that moment.
 */
#include "app/automation_probe.h"

#include <array>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace rl {
namespace {

using nlohmann::json;

// The kinds an object is reported as, most telling first.
constexpr std::array<std::string_view, 12> kInterfaceKinds{"Button", "Toggle", "Slider", "ScrollView", "Text", "Image",
                                                           "RawImage", "RectMask", "Canvas", "UiRect", "Graphic",
                                                           "Selectable"};

// The first match in the list wins, so an object with both an Image and a Button is reported as
// "Button". With no match it takes the type name of its first component, or "object" when it has
// none.
std::string kind_of(const Object& o) {
    for (const std::string_view kind : kInterfaceKinds) {
        if (o.find_component(kind) != nullptr) return std::string(kind);
    }
    return o.components().empty() ? "object" : o.components().front()->type().name;
}

bool is_interface(const Object& o) {
    for (const std::string_view kind : kInterfaceKinds) {
        if (o.find_component(kind) != nullptr) return true;
    }
    return false;
}

/// A reflected field of the first component that has one, as JSON; null when none has it.
json reflected_field(const Object& o, std::string_view field) {
    for (const auto& c : o.components()) {
        if (const FieldInfo* f = c->type().field(field); f && f->write) {
            // With exceptions turned off, text that does not parse gives a discarded value, which
            // is reported as null. The search ends at this component even then.
            json value = json::parse(f->write(c->type().self(c.get())), nullptr, false);
            return value.is_discarded() ? json() : value;
        }
    }
    return nullptr;
}

json text_of(const Object& o) {
    if (const Text* text = o.get_component<Text>()) return text->shown_text();
    return nullptr;
}

/// [x, y, width, height] in screen pixels from the bottom-left corner, or null.
json rect_of(const Object& o) {
    const UiRect* rect = o.get_component<UiRect>();
    // A rectangle without a canvas is treated like a missing one and gives null.
    if (rect == nullptr || rect->canvas() == nullptr) return nullptr;
    const PixelRect r = rect->screen_rect();
    return {r.x, r.y, r.width, r.height};
}

json describe(const Object& o) {
    return {{"path", o.path()},
            {"kind", kind_of(o)},
            {"shown", o.active_in_hierarchy()},
            {"interactable", reflected_field(o, "interactable")},
            {"text", text_of(o)},
            {"rect", rect_of(o)}};
}

// Searches depth first and leaves out `o` itself, so callers compare that name first. A match deep
// under an earlier child is found before a later direct child of the same name.
Object* find_in(const Object& o, const std::string& name) {
    for (const auto& child : o.children()) {
        if (child->name() == name) return child.get();
        if (Object* found = find_in(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Object* find_any_object(Engine& engine, const std::string& path_or_name) {
    for (Scene* scene : engine.scenes().running_scenes()) {
        if (path_or_name.find('/') != std::string::npos) {
            if (Object* found = scene->find(path_or_name)) return found;
            // Text with a slash is only ever tried as a path, never compared with object names.
            continue;
        }
        for (const auto& root : scene->roots()) {
            if (root->name() == path_or_name) return root.get();
            if (Object* found = find_in(*root, path_or_name)) return found;
        }
    }
    return nullptr;
}

json describe_objects(Engine& engine, const std::string& under, bool all) {
    bool has_interface = false;
    for (Scene* scene : engine.scenes().running_scenes()) {
        // One canvas in any running scene turns on the interface filter for all of them.
        scene->for_each_object([&](Object& o) { has_interface = has_interface || o.find_component("Canvas") != nullptr; });
    }
    const Object* root = under.empty() ? nullptr : find_any_object(engine, under);
    json list = json::array();
    for (Scene* scene : engine.scenes().running_scenes()) {
        scene->for_each_object([&](Object& o) {
            // A name that matches nothing gives an empty array, not the whole tree.
            if (!under.empty() && (root == nullptr || !o.is_child_of(*root))) return;
            // Without a canvas, plain objects are listed even when `all` is false, so such a scene
            // does not come back empty.
            if (!all && has_interface && !is_interface(o)) return;
            list.push_back(describe(o));
        });
    }
    return list;
}

std::string press_object(Engine& engine, Object& target) {
    const PressOutcome outcome = engine.system<EventSystem>().press(target);
    return outcome ? std::string() : outcome.reason;
}

}  // namespace rl
