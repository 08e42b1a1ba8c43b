/*
 * Picks the next item index, either stepping through in order with wrap-around or drawing from a
 * bag of shuffled indices. ChooseNextCounter records the pending next item as the shown one before
 * it picks a new one.
 */
#include "show/item_sequencer.h"

#include "core/random.h"

#include <algorithm>
#include <numeric>

namespace ss {

namespace {

// Swaps random pairs until the bag is well mixed and its last entry (the next item) is not
// the one just shown.
void RefillBag(std::vector<int>& bag, int n, int shown, Random& random)
{
    bag.resize(size_t(n));
    std::iota(bag.begin(), bag.end(), 0);
    for (int k = 1;; ++k) {
        int i = random.Next(n);
        int j = random.Next(n);
        std::swap(bag[size_t(i)], bag[size_t(j)]);
        // At least 3n+1 swaps are made; with one item, a single swap ends the loop.
        if (k > 3 * n && bag.back() != shown)
            break;
        if (n < 2)
            break;
    }
}

void ChooseOnce(ItemSequence& seq, int n, int order, int shown, Random& random)
{
    if (!OrderLeftToChance(order)) {
        if (!seq.GoBack) {
            seq.NextItemIndex = (seq.NextItemIndex + 1) % n;
        } else {
            // C++ % keeps the sign, so going back from 0 gives -1, which becomes n-1.
            seq.NextItemIndex = (seq.NextItemIndex - 1) % n;
            if (seq.NextItemIndex < 0)
                seq.NextItemIndex = n - 1;
        }
        return;
    }
    // The bag is rebuilt whenever its size differs from the item count: once random order has
    // emptied it, or when the count changes.
    if (int(seq.OrderBag.size()) != n)
        RefillBag(seq.OrderBag, n, shown, random);
    seq.NextItemIndex = seq.OrderBag.back();
    // Random order removes each drawn index, so every item shows once per bag; shuffle rotates the
    // bag, so the same order repeats.
    if (order == RandomOrder)
        seq.OrderBag.pop_back();
    else
        std::rotate(seq.OrderBag.begin(), seq.OrderBag.begin() + 1, seq.OrderBag.end());
}

}  // namespace

bool OrderLeftToChance(int displayOrder)
{
    return displayOrder == RandomOrder || displayOrder == ShuffleOrder;
}

bool ChooseNextCounter(ItemSequence& seq, int itemCount, int displayOrder, bool firstItemIntro, Random& random)
{
    const int n = itemCount;
    const int s = seq.NextItemIndex;
    seq.ShownItemIndex = s;

    // With an intro and two items, item 1 always comes next.
    if (firstItemIntro && n == 2) {
        seq.NextItemIndex = 1;
    } else if (n > 0) {
        do {
            ChooseOnce(seq, n, displayOrder, s, random);
        } while (n > 1 && firstItemIntro && seq.NextItemIndex <= 0);
    }

    // With two items and an intro, transitions are off unless the intro is showing: s=1 gives off.
    const bool transitionsOff = n < 2 || (firstItemIntro && n <= 2 && s != 0);
    seq.GoBack = false;
    return transitionsOff;
}

}  // namespace ss
