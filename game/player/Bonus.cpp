/*
 * Lists the names under which a Bonus can be written in field data. The table is kept in step with
 * the enum by hand: a value added there needs an entry here to have a name. None is listed too, so
 * a field can say that no bonus is held.
 */
#include "game/player/Bonus.h"

#include "engine/resources/FieldCodecs.h"

namespace game {

void RegisterBonusCodec() {
    engine::FieldCodecs::RegisterEnum<Bonus>({{"None", Bonus::None},
                                              {"Push", Bonus::Push},
                                              {"Rocket", Bonus::Rocket},
                                              {"BlackHole", Bonus::BlackHole},
                                              {"Cat", Bonus::Cat},
                                              {"Satellite", Bonus::Satellite},
                                              {"Tornado", Bonus::Tornado},
                                              {"Ice", Bonus::Ice},
                                              {"Hurricane", Bonus::Hurricane},
                                              {"Disco", Bonus::Disco}});
}

}  // namespace game
