#pragma once
// The display's refresh instants, phase-locked to the first: instant k lies k exact periods
// after it. Each instant is computed from its number, never by adding periods, so a period
// that is no whole number of milliseconds (16.67 ms at 60 Hz, 16.68 ms at 59.94 Hz) neither
// drifts nor repeats or drops a frame now and then.

#include <cstdint>

namespace ss {

class RefreshSchedule {
public:
    // A rate of 0 or less (a screen that reports none) counts as 60 Hz; the period stays
    // within 4 .. 100 ms.
    explicit RefreshSchedule(double refreshHz);

    double PeriodNs() const { return periodNs_; }
    // Instant 0 is `nowNs`.
    void Restart(int64_t nowNs);
    // The instant the next frame is due, called once per frame shown at `nowNs`. A frame that
    // came more than a period late gives up the instants it missed; the phase stays.
    int64_t Next(int64_t nowNs);
    // The first instant after `nowNs`, for a frame that comes after a pause: the phase stays.
    int64_t After(int64_t nowNs);

private:
    int64_t Instant(int64_t k) const;

    double periodNs_;
    int64_t originNs_ = 0;
    int64_t index_ = 0;
};

}  // namespace ss
