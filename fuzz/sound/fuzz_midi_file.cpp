// RIFF-wrapped and plain MIDI files from the package or the user's playlist: the standard MIDI
// file found must lie inside the input.
#include "sound/midi_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> file(data, size);
    if (const auto smf = ss::StandardMidiBytes(file)) {
        if (smf->data() < data || smf->data() + smf->size() > data + size || smf->size() < 4)
            std::abort();
    }
    return 0;
}
