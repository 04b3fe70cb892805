// The badges of the achievement table as the build drew them: an earned
// badge looks earned, a coloured medal and not a grey one, and nothing like
// the padlock an unearned one shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "app/achievement_table.h"
#include "players_fixture.h"
#include "tests/support/built_atlas.h"

namespace {

// The share of the frame's pixels in the medal's face (a disc round the
// frame's middle, where every badge draws its sign) that are clearly
// coloured: their strongest channel well above their weakest. A grey
// medal has next to none; a white one has its sign.
double ColouredShare(const qim_test::sBuiltAtlas& atlas, const qim_test::sBuiltFrame& f) {
    int face = 0, coloured = 0;
    const double cx = f.m_iWidth / 2.0, cy = f.m_iHeight / 2.0 + 3.0, r = f.m_iWidth * 0.3;
    for (int y = 0; y < f.m_iHeight; ++y)
        for (int x = 0; x < f.m_iWidth; ++x) {
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r)
                continue;
            const uint32_t c = atlas.At(f, x, y);
            if ((c >> 24) < 200)
                continue;
            const int rgb[3] = {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
            const int hi = *std::max_element(rgb, rgb + 3), lo = *std::min_element(rgb, rgb + 3);
            ++face;
            coloured += hi - lo > 40;
        }
    return face ? static_cast<double>(coloured) / face : 0.0;
}

// The mean difference of two frames of one size, 0 to 255 a channel.
double Difference(const qim_test::sBuiltAtlas& atlas, const qim_test::sBuiltFrame& a, const qim_test::sBuiltFrame& b) {
    double sum = 0;
    for (int y = 0; y < a.m_iHeight; ++y)
        for (int x = 0; x < a.m_iWidth; ++x) {
            const uint32_t p = atlas.At(a, x, y), q = atlas.At(b, x, y);
            for (int shift : {0, 8, 16, 24})
                sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    return sum / (a.m_iWidth * a.m_iHeight * 4.0);
}

class AchievementBadges : public qim_test::cPlayersFixture {};

TEST_F(AchievementBadges, EarnedBadgesAreColouredMedalsUnlikeTheLock) {
    RegisterGameAchievements(Middle());
    qim_test::sBuiltAtlas atlas;
    ASSERT_TRUE(atlas.Load("achievements"));
    ASSERT_TRUE(atlas.m_Frames.count("achieve_lock"));
    const qim_test::sBuiltFrame& lock = atlas.m_Frames.at("achieve_lock");
    std::set<std::string> icons;
    for (int i = 0; i < Middle().GetAchievementCount(); ++i)
        icons.insert(Middle().GetAchievement(i)->m_sIcon);
    ASSERT_GT(icons.size(), 1u);
    for (const std::string& icon : icons) {
        SCOPED_TRACE(icon);
        ASSERT_TRUE(atlas.m_Frames.count(icon));
        const qim_test::sBuiltFrame& f = atlas.m_Frames.at(icon);
        ASSERT_EQ(f.m_iWidth, lock.m_iWidth);
        EXPECT_GT(ColouredShare(atlas, f), 0.1) << "the badge's face is grey";
        EXPECT_GT(Difference(atlas, f, lock), 20.0) << "the badge looks like the lock";
    }
}

} // namespace
