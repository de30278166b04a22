/*
 * Boots the engine with a chosen graphics memory size and checks which preferences a first boot
 * stores, and that a boot with the first-run mark already set leaves them alone. The memory size
 * is set before the Boot scene is loaded, and three frames of 0.02 s follow, after which
 * StartScreen has to be the active scene. The tests prepare the preferences before they call
 * boot(), because the mark found there decides which kind of boot it is.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/render/system_info.h"
#include "modes/pref_keys.h"
#include "shell/check_system.h"

namespace {

struct Boot : ::testing::Test {
    engine::Engine eng;
    void SetUp() override { content::registerContent(eng); }
    void boot(int32_t megabytes) {
        engine::SystemInfo::setGraphicsMemorySize(megabytes);
        engine::world().load(modes::scenes::Boot.index);
        eng.run(3, 0.02f);
    }
};

TEST_F(Boot, FirstBootWritesTheTierForTheGraphicsMemoryAndOpensTheStartScreen) {
    struct Case {
        int32_t mb;
        CheckSystem::GraphicsTier tier;
    };
    // The sizes lie one below, on and one above each limit, so a limit belongs to the tier above
    // it: 1999 expects Resolution 7, 2000 already 4, and 4000 already 0.
    for (const Case& c : {Case{1999, {7, 3, 2, 0, 3}}, Case{2000, {4, 2, 1, 0, 2}}, Case{2001, {4, 2, 1, 0, 2}},
                          Case{3999, {4, 2, 1, 0, 2}}, Case{4000, {0, 0, 0, 0, 0}}, Case{4001, {0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.mb);
        // The mark stored by the previous case would make this a later boot, and the earlier tier
        // would stay.
        engine::prefs().deleteAll();
        boot(c.mb);
        engine::Prefs& p = engine::prefs();
        // The fallback -1 tells a missing key from a stored 0, which the top tier expects
        // throughout.
        EXPECT_EQ(p.getInt("Resolution", -1), c.tier.resolution);
        EXPECT_EQ(p.getInt("PP", -1), c.tier.pp);
        EXPECT_EQ(p.getInt("Texture", -1), c.tier.texture);
        EXPECT_EQ(p.getInt("Fullscreen", -1), c.tier.fullscreen);
        EXPECT_EQ(p.getInt("AntiAliasing", -1), c.tier.antiAliasing);
        // A plain look: some sensitivity, not inverted.
        EXPECT_EQ(p.getInt("MouseX", -1), 2);
        EXPECT_EQ(p.getInt("MouseY", -1), 2);
        EXPECT_EQ(p.getInt("MouseInversion", -1), 1);
        EXPECT_EQ(p.getInt(modes::keys::FirstRunDone), 1);
        EXPECT_EQ(engine::world().activeScene().name(), "StartScreen");
    }
}

TEST_F(Boot, LaterBootsWriteNothing) {
    // On a first boot 1000 MB would store Resolution 7 and PP 3, so the 3 set here for Resolution
    // shows whether the tier was written after all.
    engine::prefs().setInt(modes::keys::FirstRunDone, 2);
    engine::prefs().setInt("Resolution", 3);
    boot(1000);
    EXPECT_EQ(engine::prefs().getInt(modes::keys::FirstRunDone), 2);
    EXPECT_EQ(engine::prefs().getInt("Resolution"), 3);
    // No first-run tier (the title's graphics settings store what they apply,
    // so the graphics keys themselves are written again there) and no first-run look.
    EXPECT_NE(engine::prefs().getInt("PP", -1), 3);
    EXPECT_FALSE(engine::prefs().hasKey("MouseX"));
    EXPECT_FALSE(engine::prefs().hasKey("MouseInversion"));
    EXPECT_EQ(engine::world().activeScene().name(), "StartScreen");
}

}  // namespace
