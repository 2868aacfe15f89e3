#pragma once
// An area that orders soldiers about when the player walks into it: each listed soldier (or,
// with none listed, every faction-1 soldier of the directory) is sent to the destination the way
// GoToPosition does, and once it has arrived within its pickNextDestDist it turns to face the
// player ("RotateTowards": player position, speed 10, 2 s, not attacking).
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class NpcBehaviour;
class NpcDirectory;

class MoveZone : public Component {
public:
    Vec3 size{4.0f, 4.0f, 4.0f};     ///< box of the area, centred on the object, in its local axes, m
    Ref<Object> destination;         ///< where the soldiers go; the zone's own position when unset
    std::vector<Ref<NpcBehaviour>> npcs;  ///< soldiers it orders; empty: the directory's faction-1 soldiers
    Ref<NpcDirectory> directory;     ///< found on "NPC Manager" when unset
    Ref<Object> player;              ///< who sets it off; the player of the soldiers when unset
    bool run_to_destination = true;  ///< the soldiers run (`orderedMove`)
    bool once = true;                ///< only the first entry gives orders

    void on_update() override;
    /// Whether `point` lies inside the area.
    bool contains(Vec3 point) const;
    /// Gives the orders now, as if the player had entered.
    void order_npcs();
    bool triggered() const { return triggered_; }

    static void reflect(Reflect<MoveZone>& r) {
        r.field("size", &MoveZone::size)
            .field("destination", &MoveZone::destination)
            .field("npcs", &MoveZone::npcs)
            .field("directory", &MoveZone::directory)
            .field("player", &MoveZone::player)
            .field("run_to_destination", &MoveZone::run_to_destination)
            .field("once", &MoveZone::once)
            .method("order_npcs", &MoveZone::order_npcs);
    }

private:
    std::vector<NpcBehaviour*> ordered_soldiers();
    Object* player_object();
    Vec3 destination_point() const;
    void watch_arrivals();

    std::vector<Ref<NpcBehaviour>> on_the_way_;  // ordered, not yet arrived
    bool triggered_ = false;
    bool player_inside_ = false;
};

}  // namespace rl
