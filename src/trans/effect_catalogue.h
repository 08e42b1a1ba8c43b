#pragma once
// The catalogue of transition effects: numbers 1..120 with their names, the effect-selection
// string, and the duration of each effect speed.
//
// An effect-selection string holds one byte per effect number (byte 1 = effect 1); it is not
// text. Readers accept any order and repeats; the empty string means every change is a cut.

#include "core/random.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>

namespace ss {

constexpr int kEffectCount = 120;

// Name of effect 1..120; empty for other numbers.
std::string_view EffectName(int effect);

// Duration in ms of effect speed 1 ("Smooth") .. 10 ("Fast"). Speed 6 lasts longer than 5.
constexpr std::array<int, 10> EffectDurations = {15000, 10000, 6000, 4000, 3000, 3500, 2000, 1500, 1000, 500};
// Speeds outside 1..10 (possible only from an item record) are clamped.
int EffectDuration(int speed);

// Bit i = effect i + 1 is checked.
using EffectList = std::bitset<kEffectCount>;
// The checked effects' numbers in ascending order, one byte each.
std::string EffectListToString(const EffectList& list);
// Bytes outside 1..120 are ignored.
EffectList EffectStringToList(std::string_view selection);

// A byte of the selection drawn uniformly by position, so a repeated number is likelier;
// 0 (a cut) for the empty string. Bytes are returned as they are: the engine turns numbers
// above 120 into a random effect.
int RandomEffect(std::string_view selection, Random& rng);

} // namespace ss
