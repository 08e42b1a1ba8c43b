/*
 * Checks the mapping between the stored Stretch number and the panel's size and position choice.
 * Codes 0 to 6 decode to distinct choices and any other number decodes like 0. Encoding keeps the
 * position only for KeepSize and ShrinkIfTooBig.
 */
#include "settings/stretch.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(Stretch, DecodeGivesThePanelChoice)
{
    // For example, 5 is ShrinkIfTooBig at a random place, while -1, 7 and 9 all fall back to
    // ResizeToFit, centred.
    const std::pair<int32_t, StretchChoice> cases[] = {
        {0, {ItemSize::ResizeToFit, ItemPosition::Centre}},    {1, {ItemSize::Stretch, ItemPosition::Centre}},
        {2, {ItemSize::KeepSize, ItemPosition::Centre}},       {3, {ItemSize::KeepSize, ItemPosition::Random}},
        {4, {ItemSize::ShrinkIfTooBig, ItemPosition::Centre}}, {5, {ItemSize::ShrinkIfTooBig, ItemPosition::Random}},
        {6, {ItemSize::Fill, ItemPosition::Centre}},           {-1, {ItemSize::ResizeToFit, ItemPosition::Centre}},
        {7, {ItemSize::ResizeToFit, ItemPosition::Centre}},    {9, {ItemSize::ResizeToFit, ItemPosition::Centre}},
    };
    for (const auto& [stored, choice] : cases)
        EXPECT_EQ(DecodeStretch(stored), choice) << stored;
}

TEST(Stretch, PositionCountsOnlyForKeepSizeAndShrink)
{
    // Decoding and then encoding gives back every code from 0 to 6.
    for (int32_t stored = 0; stored <= 6; ++stored)
        EXPECT_EQ(EncodeStretch(DecodeStretch(stored)), stored);
    // Random position chosen, then a size without positions: the position is dropped.
    EXPECT_EQ(EncodeStretch({ItemSize::ResizeToFit, ItemPosition::Random}), 0);
    EXPECT_EQ(EncodeStretch({ItemSize::Stretch, ItemPosition::Random}), 1);
    // Fill has only code 6, so a random position cannot be kept.
    EXPECT_EQ(EncodeStretch({ItemSize::Fill, ItemPosition::Random}), 6);
}

}  // namespace
}  // namespace ss
