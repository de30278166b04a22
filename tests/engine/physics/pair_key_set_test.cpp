/*
 * Checks a set of unordered pairs of 64-bit keys against simple models of the same contents. The
 * first test mirrors random operations in a std::set that stores the smaller key first, while the
 * set under test is given its keys in either order. The second fills a regular pattern, removes
 * the pairs that name listed keys and works out the survivors by arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/pair_key_set.h"

namespace {

using engine::physics_detail::PairKeySet;

TEST(PairKeySet, AgreesWithAnOrderedSetThroughManyInsertsAndErases) {
    // Few distinct keys, so runs of neighbours form and erasing from their
    // middle (and across the table's end) is exercised.
    for (uint64_t range : {6u, 12u, 40u}) {
    PairKeySet set;
    std::set<std::pair<uint64_t, uint64_t>> ref;
    // Seeding with the range gives the same sequence on each run, so a failure at step i can be
    // reproduced.
    std::mt19937_64 rng(range);
    for (int i = 0; i < 5000; ++i) {
        uint64_t a = rng() % range, b = rng() % range;
        auto key = std::minmax(a, b);
        bool had = ref.count(key) > 0;
        // About two inserts to one erase. Both keys may be equal, so range 6 has 21 possible
        // pairs.
        if (rng() % 3 != 0) {
            ASSERT_EQ(set.insert(a, b), !had) << i;
            ref.insert(key);
        } else {
            ASSERT_EQ(set.erase(b, a), had) << i;
            ref.erase(key);
        }
        ASSERT_EQ(set.size(), ref.size()) << i;
        for (const auto& [x, y] : ref) ASSERT_TRUE(set.contains(y, x)) << i << ": lost " << x << "," << y;
        uint64_t c = rng() % range, d = rng() % range;
        ASSERT_EQ(set.contains(c, d), ref.count(std::minmax(c, d)) > 0) << i;
    }
    for (uint64_t a = 0; a < range; ++a)
        for (uint64_t b = 0; b < range; ++b) ASSERT_EQ(set.contains(a, b), ref.count(std::minmax(a, b)) > 0);
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(1, 2));
    EXPECT_TRUE(set.insert(2, 1));
    EXPECT_TRUE(set.contains(1, 2));
    }
}

TEST(PairKeySet, EraseNamingDropsEveryPairThatNamesAGoneKeyAndNoOther) {
    PairKeySet set;
    for (uint64_t a = 0; a < 30; ++a)
        for (uint64_t b = a + 1; b < 30; b += 3) set.insert(a, b);
    const std::vector<uint64_t> gone = {3, 7, 29};
    auto named = [&gone](uint64_t k) { return std::find(gone.begin(), gone.end(), k) != gone.end(); };
    const size_t before = set.size();
    size_t naming = 0;
    // Counts a pair once even if both its keys are gone: 3,7 is stored, as 7 - 3 - 1 divides by 3,
    // and it names two of them.
    for (uint64_t a = 0; a < 30; ++a)
        for (uint64_t b = a + 1; b < 30; ++b) naming += set.contains(a, b) && (named(a) || named(b)) ? 1 : 0;
    ASSERT_GT(naming, 10u);
    EXPECT_EQ(set.eraseNaming(gone), naming);
    EXPECT_EQ(set.size(), before - naming);
    for (uint64_t a = 0; a < 30; ++a)
        for (uint64_t b = a + 1; b < 30; ++b) {
            const bool kept = (b - a - 1) % 3 == 0 && !named(a) && !named(b);
            EXPECT_EQ(set.contains(b, a), kept) << a << "," << b;
        }
    EXPECT_EQ(set.eraseNaming(gone), 0u);
}

}  // namespace
