#pragma once
// The choice of the next item: sequential, random or shuffle order over a bag of indexes.

#include <cstdint>
#include <vector>

namespace ss {

class Random;

enum DisplayOrder : int { Sequential = 0, RandomOrder = 1, ShuffleOrder = 2 };

struct ItemSequence {
    int NextItemIndex = -1;   // item the next tick shows; -1 before the first choice
    int ShownItemIndex = -1;  // NextItemIndex when the last choice started: the item just shown
    std::vector<int> OrderBag;
    bool GoBack = false;  // one-shot: the next choice steps backwards (sequential order)
};

// Random and shuffle orders draw the items; any other value plays them in turn.
bool OrderLeftToChance(int displayOrder);

// Advances seq.NextItemIndex among `itemCount` items. Returns true when the show has too few
// items for transitions to make sense, so that the caller turns them off (every later change
// is a cut).
bool ChooseNextCounter(ItemSequence& seq, int itemCount, int displayOrder, bool firstItemIntro, Random& random);

}  // namespace ss
