#pragma once
// SIGTERM, SIGINT and SIGHUP during an export: noted, so that the export stops between two frames
// and ends the show as on any other exit (its temporary files removed).

namespace ss {

class StopSignals {
public:
    // One instance at a time; the default actions come back when it goes.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    int Received() const;
};

}  // namespace ss
