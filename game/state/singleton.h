#pragma once
// One instance of T for the whole game: adopted from the loaded scenes when exactly one is
// there, otherwise made fresh and kept across scene loads.
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"

namespace rl {

template <class T>
class Singleton : public Component {
public:
    /// The instance, found or made on first use; nullptr only when no engine runs.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        Engine* engine = Engine::current();
        if (engine == nullptr) return nullptr;
        const std::string type_name = reflected_type_name(typeid(T));
        std::vector<T*> found = engine->find_objects_of_type<T>();
        if (found.size() == 1) {
            instance_ = found.front();
            found.front()->object().set_name(type_name);
            return found.front();
        }
        if (found.size() > 1) {
            log::error("You have more than one " + type_name + " in the scene. You only need 1, it's a singleton!");
            for (T* extra : found) engine->destroy(extra->object());
        }
        Object& holder = engine->scenes().active_scene().create_object(type_name);
        T& made = holder.add_component<T>();
        engine->keep_across_loads(holder);
        instance_ = &made;
        return &made;
    }

    /// Keeps `value` when it is a T, and nothing otherwise.
    static void SetInstance(Component* value) { instance_ = dynamic_cast<T*>(value); }

private:
    static inline Ref<T> instance_;
};

}  // namespace rl
