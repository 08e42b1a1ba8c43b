/*
 * Packs and unpacks the Stretch setting. DecodeStretch maps each stored value from 1 to 6 to a
 * size and a position. EncodeStretch adds the position to the size only for the two sizes that
 * place the item.
 */
#include "settings/stretch.h"

namespace ss {

bool PositionApplies(ItemSize size)
{
    return size == ItemSize::KeepSize || size == ItemSize::ShrinkIfTooBig;
}

StretchChoice DecodeStretch(int32_t stretch)
{
    switch (stretch) {
    case 1: return {ItemSize::Stretch, ItemPosition::Centre};
    case 2: return {ItemSize::KeepSize, ItemPosition::Centre};
    case 3: return {ItemSize::KeepSize, ItemPosition::Random};
    case 4: return {ItemSize::ShrinkIfTooBig, ItemPosition::Centre};
    case 5: return {ItemSize::ShrinkIfTooBig, ItemPosition::Random};
    case 6: return {ItemSize::Fill, ItemPosition::Centre};
    // Zero also lands here, which correctly gives resize to fit and centre; so does any negative
    // or larger value.
    default: return {};
    }
}

int32_t EncodeStretch(StretchChoice choice)
{
    const int32_t size = int32_t(choice.size);
    // For example, ShrinkIfTooBig with Random gives 4 + 1 = 5, while Fill with Random gives 6 and
    // the position is dropped.
    return PositionApplies(choice.size) ? size + int32_t(choice.position) : size;
}

}  // namespace ss
