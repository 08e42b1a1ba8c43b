#include "trans/effect_catalogue.h"

#include <algorithm>

namespace ss {

namespace {

// An effect's row is found by its number, and its family is told which of its effects to draw
// by the index: the numbers must be the row numbers and each family's indices run 1, 2, ...
constexpr bool NumberedByRow()
{
    for (int i = 0; i < kEffectCount; ++i) {
        if (kEffects[i].Number != i + 1)
            return false;
    }
    return true;
}

constexpr bool IndexedWithinFamily()
{
    for (int i = 0; i < kEffectCount; ++i) {
        int earlier = 0;
        for (int j = 0; j < i; ++j)
            earlier +=
                kEffects[j].Family->Name == kEffects[i].Family->Name;  // names: constant under the sanitizers too
        if (kEffects[i].Index != earlier + 1)
            return false;
    }
    return true;
}

static_assert(NumberedByRow());
static_assert(IndexedWithinFamily());
// A selection string holds effect numbers as bytes.
static_assert(kEffectCount <= 255);

}  // namespace

std::string_view EffectName(int effect)
{
    if (effect < 1 || effect > kEffectCount)
        return {};
    return kEffects[effect - 1].Name;
}

int EffectDuration(int speed)
{
    return EffectDurations[size_t(std::clamp(speed, 1, 10) - 1)];
}

std::string EffectListToString(const EffectList& list)
{
    std::string selection;
    for (int i = 0; i < kEffectCount; ++i) {
        if (list[size_t(i)])
            selection.push_back(char(i + 1));
    }
    return selection;
}

EffectList EffectStringToList(std::string_view selection)
{
    EffectList list;
    for (char c : selection) {
        const int effect = static_cast<unsigned char>(c);
        if (effect >= 1 && effect <= kEffectCount)
            list.set(size_t(effect - 1));
    }
    return list;
}

int RandomEffect(std::string_view selection, Random& rng)
{
    if (selection.empty())
        return 0;
    return static_cast<unsigned char>(selection[size_t(rng.Next(int(selection.size())))]);
}

}  // namespace ss
