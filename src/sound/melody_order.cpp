/*
 * Picks melody indexes for a playlist: in order, wrapping to 0 when looping, or drawn from a bag
 * that is refilled and shuffled whenever it empties, unless looping is off and the bag has already
 * emptied once.
 */
#include "sound/melody_order.h"

#include <numeric>

namespace ss {

int MelodyOrder::First(Random& random)
{
    if (shuffle_) {
        // The show draws the first melody as if an idle player had just ended one.
        current_ = 0;
        return Next(random);
    }
    current_ = 0;
    return count_ > 0 ? 0 : -1;
}

int MelodyOrder::Next(Random& random)
{
    if (shuffle_) {
        if (bag_.empty() && !bagExhausted_) {
            bag_.resize(size_t(count_));
            std::iota(bag_.begin(), bag_.end(), 0);
            for (int j = 0; j < count_; ++j)
                std::swap(bag_[size_t(j)], bag_[size_t(random.Next(count_))]);
        }
        if (bag_.empty()) {
            current_ = -1;
        } else {
            current_ = bag_.back();
            bag_.pop_back();
            // Without loop the bag is filled only once, so the call after its last draw gives -1.
            if (bag_.empty() && !loop_)
                bagExhausted_ = true;
        }
    } else {
        ++current_;
        if (current_ == count_ && loop_)
            current_ = 0;
    }
    return current_ >= 0 && current_ < count_ ? current_ : -1;
}

}  // namespace ss
