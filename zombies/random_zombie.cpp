#include "zombies/random_zombie.h"

namespace zombies {

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::describe(engine::Fields& f) {
    f.field("Damage", Damage).field("LowerDamage", LowerDamage).field("UpperDamage", UpperDamage);
}

template class RandomZombie<modes::ArcadeMode, OrdinaryZombie>;
template class RandomZombie<modes::ArcadeMode, BossZombie>;
template class RandomZombie<modes::CampaignMode, OrdinaryZombie>;
template class RandomZombie<modes::CampaignMode, BossZombie>;

}  // namespace zombies
