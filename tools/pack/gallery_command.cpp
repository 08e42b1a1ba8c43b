/*
 * Runs the gallery command: reads the output folder and options, draws the two test pictures once,
 * renders each chosen effect as numbered PNG frames in a folder of its own, then writes
 * index.html. Clips are shared among worker threads through an atomic counter. Each result is
 * stored at its effect's position in the list, so the page keeps the order given.
 */
#include "command_line.h"
#include "commands.h"
#include "gallery_clip.h"
#include "gallery_index.h"
#include "gallery_pictures.h"
#include "platform/export/png_frame_writer.h"
#include "trans/effect_catalogue.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace ss {

namespace {

struct GalleryOptions {
    std::filesystem::path Dir;
    int Width = 320;
    int Height = 240;
    int Fps = 20;
    int Speed = 4;
    std::vector<int> Effects;
};

constexpr int kMaxSide = 4096;
constexpr int kMaxFps = 60;
// A clip holds about ten pictures of the gallery's size: large galleries render fewer at once.
constexpr int64_t kPixelsAtOnce = int64_t(1) << 24;

int Number(std::string_view text, int low, int high, const std::string& what)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, text from_chars cannot read, trailing characters and values outside
    // [low, high]: for 1 to 60, "12x" fails on the "x" and "0" fails on the range.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + std::string(text) + "\"");
    return value;
}

// "1,2,115": the effects in the order given; a repeat adds nothing.
std::vector<int> EffectNumbers(std::string_view list)
{
    std::vector<int> effects;
    for (;;) {
        const size_t comma = list.find(',');
        // substr(0, npos) takes the rest, so the last piece needs no comma; an empty piece, from
        // "1,,2" or a trailing comma, is refused. "3,1,3" gives {3, 1}.
        const int effect = Number(list.substr(0, comma), 1, kEffectCount, "an effect number");
        if (std::find(effects.begin(), effects.end(), effect) == effects.end())
            effects.push_back(effect);
        if (comma == std::string_view::npos)
            return effects;
        list.remove_prefix(comma + 1);
    }
}

GalleryOptions ParseGalleryOptions(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--size", "--fps", "--speed", "--effects"}, {});
    if (line.Operands.size() != 1)
        throw UsageError("gallery takes one output folder");
    GalleryOptions options;
    options.Dir = line.Operands[0];
    if (line.Has("--size")) {
        const std::string& size = line.Value("--size");
        // Splits at the first 'x': "640x480x2" leaves "480x2" for the height, which Number
        // refuses.
        const size_t x = size.find('x');
        if (x == std::string::npos)
            throw UsageError("--size must be WIDTHxHEIGHT, not \"" + size + "\"");
        options.Width = Number(std::string_view(size).substr(0, x), 1, kMaxSide, "the width");
        options.Height = Number(std::string_view(size).substr(x + 1), 1, kMaxSide, "the height");
    }
    if (line.Has("--fps"))
        options.Fps = Number(line.Value("--fps"), 1, kMaxFps, "--fps");
    if (line.Has("--speed"))
        options.Speed = Number(line.Value("--speed"), 1, 10, "--speed");
    if (line.Has("--effects")) {
        options.Effects = EffectNumbers(line.Value("--effects"));
    } else {
        for (int effect = 1; effect <= kEffectCount; ++effect)
            options.Effects.push_back(effect);
    }
    return options;
}

std::filesystem::path MakeFolder(const std::filesystem::path& dir)
{
    std::error_code ec;
    // An existing folder is no error for create_directories, so a gallery can be written again
    // into the same place.
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

int RenderEffect(const GalleryOptions& options, int effect, const Bitmap32& oldPicture, const Bitmap32& newPicture)
{
    const std::filesystem::path dir = MakeFolder(options.Dir / GalleryFolderName(effect));
    const ClipRequest request{effect, EffectDuration(options.Speed), options.Fps};
    return RenderEffectClip(request, oldPicture, newPicture, [&dir](int k, const Bitmap32& frame, std::string& error) {
        return WritePngFrame(frame, (dir / GalleryFrameName(k)).string(), error);
    });
}

// Every clip has its own engine and virtual clock, so effects render side by side on every core
// with the same frames as one after another.
std::vector<GalleryEntry> RenderEffects(const GalleryOptions& options, const Bitmap32& oldPicture,
                                        const Bitmap32& newPicture)
{
    const size_t n = options.Effects.size();
    std::vector<GalleryEntry> entries(n);
    std::atomic<size_t> next{0};
    std::mutex mutex;  // guards entries, finished, error and the progress lines
    size_t finished = 0;
    std::string error;
    const auto work = [&] {
        // Setting next to n after a failure makes the following next++ return at least n, so each
        // worker stops once its current clip is done.
        for (size_t i = next++; i < n; i = next++) {
            const int effect = options.Effects[i];
            try {
                const int frames = RenderEffect(options, effect, oldPicture, newPicture);
                const std::lock_guard lock(mutex);
                // Slot i keeps the order of options.Effects whatever order the clips finish in;
                // finished counts completions, not positions.
                entries[i] = {effect, frames};
                std::cout << "effect " << ++finished << " of " << n << ": " << effect << " " << EffectName(effect)
                          << " (" << frames << " frames)" << std::endl;
            } catch (const std::exception& e) {
                const std::lock_guard lock(mutex);
                if (error.empty())
                    error = e.what();
                next = n;
            }
        }
    };
    {
        // Workers are capped by the cores, by how many gallery-sized pictures fit in kPixelsAtOnce
        // and by the effect count, with at least one. At 320 by 240 the fit is 2^24 / 76800 = 218,
        // so the cores decide; at 4096 by 4096 it is 1.
        const int64_t fit = kPixelsAtOnce / (int64_t(options.Width) * options.Height);
        const size_t cores = std::thread::hardware_concurrency();
        std::vector<std::jthread> workers(std::clamp<size_t>(std::min<size_t>(cores, size_t(fit)), 1, n));
        for (std::jthread& worker : workers)
            worker = std::jthread(work);
    }
    // The jthreads join as the block above ends, so all work has stopped before error is read.
    if (!error.empty())
        throw std::runtime_error(error);
    return entries;
}

void WriteIndex(const std::filesystem::path& path, const std::string& html)
{
    std::ofstream out(path, std::ios::binary);
    out << html;
    out.close();
    // Closing first makes a failed open, write or flush show in the stream state.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void RunGallery(const std::vector<std::string>& args)
{
    const GalleryOptions options = ParseGalleryOptions(args);
    MakeFolder(options.Dir);
    const Bitmap32 oldPicture = GalleryOldPicture(options.Width, options.Height);
    const Bitmap32 newPicture = GalleryNewPicture(options.Width, options.Height);
    // RenderEffects runs inside this initialiser, so a failed clip throws before any index.html is
    // written.
    const GalleryPage page{options.Width, options.Height, options.Fps, options.Speed,
                           RenderEffects(options, oldPicture, newPicture)};
    const std::filesystem::path index = options.Dir / "index.html";
    WriteIndex(index, GalleryIndexHtml(page));
    std::cout << "wrote " << index.string() << std::endl;
}

}  // namespace ss
