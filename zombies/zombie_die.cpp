#include "zombies/zombie_die.h"

namespace zombies {

template <class Mode>
void ZombieDie<Mode>::describe(engine::Fields& f) {
    f.field("HP", HP).field("Dead", Dead);
}

template class ZombieDie<modes::ArcadeMode>;
template class ZombieDie<modes::CampaignMode>;

}  // namespace zombies
