#pragma once
// The "Stretch" setting holds the item size and, for two of the sizes, the item position:
// size 0 resize to fit, 1 stretch, 2 keep size, 4 shrink only if too big, 6 fill; position
// 0 centre or 1 random added to sizes 2 and 4 (giving 3 and 5).

#include <cstdint>

namespace ss {

enum class ItemSize : int32_t { ResizeToFit = 0, Stretch = 1, KeepSize = 2, ShrinkIfTooBig = 4, Fill = 6 };
enum class ItemPosition : int32_t { Centre = 0, Random = 1 };

struct StretchChoice {
    ItemSize size = ItemSize::ResizeToFit;
    ItemPosition position = ItemPosition::Centre;

    bool operator==(const StretchChoice&) const = default;
};

// Only keep size and shrink only if too big place the item; for the others the position is unused.
bool PositionApplies(ItemSize size);

// The panel's choice for a stored value; a value outside 0..6 leaves the panel's initial choice,
// resize to fit and centre.
StretchChoice DecodeStretch(int32_t stretch);
int32_t EncodeStretch(StretchChoice choice);

}  // namespace ss
