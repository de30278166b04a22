#include "zombies/zombie_boss_die.h"

namespace zombies {

template <class Mode>
void ZombieBossDie<Mode>::describe(engine::Fields& f) {
    f.field("HP", HP).field("Dead", Dead);
}

template class ZombieBossDie<modes::ArcadeMode>;
template class ZombieBossDie<modes::CampaignMode>;

}  // namespace zombies
