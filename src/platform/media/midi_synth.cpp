/*
 * Renders a MIDI file to interleaved 16-bit stereo through FluidSynth. The constructor checks the
 * bytes with StandardMidiBytes and builds the settings, synth, soundfont and player in that order,
 * throwing at the first step that fails. Playback starts at once, timed by the samples rendered.
 * Render then pulls frames until the player is over, adds a one-second release tail, and after
 * that returns 0.
 */
#include "platform/media/midi_synth.h"

#include "sound/midi_file.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace ss {

namespace {

// Notes still sound after the last event: this much is rendered after it.
constexpr int kReleaseMs = 1000;

// Removes the log handler for every level, once per process however many synths are made, so
// FluidSynth prints nothing.
void SilenceFluidLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

}  // namespace

std::string FindSoundfont()
{
    if (const char* chosen = std::getenv("SCREENSHOW_SOUNDFONT"))
        return chosen;
    // The first regular file found wins; errors go to `ec`, so a missing directory counts as no
    // file instead of throwing.
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

struct MidiSynth::Impl {
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_player_t* Player = nullptr;
    int SampleRate = 48000;
    // Stays -1 until the end is seen, then counts down.
    int64_t ReleaseLeft = -1;  // frames still to render once the last event has passed

    // Each handle is freed before the one it was made from: player, then synth, then settings.
    ~Impl()
    {
        if (Player) {
            fluid_player_stop(Player);
            delete_fluid_player(Player);
        }
        if (Synth)
            delete_fluid_synth(Synth);
        if (Settings)
            delete_fluid_settings(Settings);
    }
};

MidiSynth::MidiSynth(std::span<const uint8_t> file, int sampleRate) : impl_(std::make_unique<Impl>())
{
    SilenceFluidLog();
    const auto midi = StandardMidiBytes(file);
    if (!midi)
        throw std::runtime_error("not a MIDI file");
    Impl& m = *impl_;
    m.SampleRate = sampleRate;
    m.Settings = new_fluid_settings();
    if (!m.Settings)
        throw std::runtime_error("no synthesizer");
    fluid_settings_setnum(m.Settings, "synth.sample-rate", double(sampleRate));
    // The player's clock is the samples rendered, so the melody is the same however fast it is
    // rendered.
    fluid_settings_setstr(m.Settings, "player.timing-source", "sample");
    fluid_settings_setint(m.Settings, "synth.threadsafe-api", 0);
    m.Synth = new_fluid_synth(m.Settings);
    const std::string soundfont = FindSoundfont();
    if (!m.Synth || soundfont.empty() || fluid_synth_sfload(m.Synth, soundfont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("no soundfont loads: " + soundfont);
    m.Player = new_fluid_player(m.Synth);
    if (!m.Player || fluid_player_add_mem(m.Player, midi->data(), midi->size()) != FLUID_OK ||
        fluid_player_play(m.Player) != FLUID_OK)
        throw std::runtime_error("unreadable MIDI file");
}

MidiSynth::~MidiSynth() = default;

size_t MidiSynth::Render(int16_t* out, size_t frames)
{
    Impl& m = *impl_;
    if (m.ReleaseLeft < 0) {
        const int total = fluid_player_get_total_ticks(m.Player);
        const bool over = fluid_player_get_status(m.Player) != FLUID_PLAYER_PLAYING ||
                          (total > 0 && fluid_player_get_current_tick(m.Player) >= total);
        if (over)
            m.ReleaseLeft = int64_t(m.SampleRate) * kReleaseMs / 1000;
    }
    if (m.ReleaseLeft >= 0) {
        frames = size_t(std::min<int64_t>(int64_t(frames), m.ReleaseLeft));
        m.ReleaseLeft -= int64_t(frames);
    }
    if (frames == 0)
        return 0;
    // Left and right both go to `out`, at offsets 0 and 1 with a step of 2, giving interleaved
    // frames. A failed write returns 0, like the end.
    if (fluid_synth_write_s16(m.Synth, int(frames), out, 0, 2, out, 1, 2) != FLUID_OK)
        return 0;
    return frames;
}

}  // namespace ss
