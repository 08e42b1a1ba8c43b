/*
 * Names the folders and frame files a gallery writes, and builds its index.html as one string: a
 * fixed style sheet, a section per entry with a player image and four half-size stills, and a
 * script that steps a player's src through the frame files.
 */
#include "gallery_index.h"

#include "trans/effect_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace ss {

namespace {

// Covers element text and double-quoted attribute values, the only quoting this page uses.
std::string HtmlEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

constexpr const char* kStyle = R"(body { font-family: sans-serif; background: #1d1f21; color: #e8e8e8; margin: 1.5em; }
section { margin: 0 0 1.5em; }
h2 { font-size: 1em; margin: 0 0 .4em; }
h2 span { color: #9ab; margin-right: .5em; }
.strip img { margin: 0 4px 0 0; border: 1px solid #444; vertical-align: top; }
.strip img.play { border-color: #7ac; cursor: pointer; }
)";

// Each player runs its clip while the pointer rests on it and goes back to its still after.
constexpr const char* kScript = R"(for (const img of document.querySelectorAll('img.play')) {
  const frames = Number(img.dataset.frames), still = img.src;
  const frame = k => img.dataset.dir + '/frame-' + String(k).padStart(5, '0') + '.png';
  let timer = null, k = 0;
  img.addEventListener('mouseenter', () => {
    k = 0;
    timer = setInterval(() => { k = (k + 1) % frames; img.src = frame(k); }, 1000 / fps);
  });
  img.addEventListener('mouseleave', () => { clearInterval(timer); img.src = still; });
}
)";

void WriteImage(std::ostringstream& html, const std::string& folder, int k, int width, int height,
                const std::string& extra)
{
    // extra goes straight after "<img", so it must start with a space.
    html << "<img" << extra << " src=\"" << folder << '/' << GalleryFrameName(k) << "\" width=\"" << width
         << "\" height=\"" << height << "\" alt=\"\">";
}

}  // namespace

std::string GalleryFolderName(int effect)
{
    char number[8];
    std::snprintf(number, sizeof number, "%03d", effect);
    std::string name = number;
    // gap starts true so the number is followed by '-'; each run of other characters becomes one
    // '-' only when a kept character follows. A name "Wipe (Left)" for effect 7 gives
    // "007-wipe-left".
    bool gap = true;
    for (char c : EffectName(effect)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (keep) {
            if (gap)
                name += '-';
            name += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        gap = !keep;
    }
    return name;
}

std::string GalleryFrameName(int k)
{
    char name[32];
    // k = 42 gives "frame-00042.png".
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return name;
}

std::string GalleryIndexHtml(const GalleryPage& page)
{
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Transition effects</title>\n<style>\n"
         << kStyle << "</style>\n</head>\n<body>\n"
         << "<h1>Transition effects</h1>\n<p>" << page.Width << " &times; " << page.Height << " pixels, speed "
         << page.Speed << " (" << EffectDuration(page.Speed) << " ms), " << page.Fps
         << " frames per second. Rest the pointer on the first picture of an effect to play it.</p>\n";
    for (const GalleryEntry& entry : page.Entries) {
        const std::string folder = GalleryFolderName(entry.Effect);
        // The player's still is the middle frame and the stills sit at fifths of the clip: with 81
        // frames, last is 80, the player shows frame 40 and the stills show 16, 32, 48 and 64.
        const int last = entry.Frames - 1;
        html << "<section id=\"effect-" << entry.Effect << "\">\n<h2><span>" << entry.Effect << "</span>"
             << HtmlEscaped(EffectName(entry.Effect)) << "</h2>\n<div class=\"strip\">";
        WriteImage(html, folder, last / 2, page.Width, page.Height,
                   " class=\"play\" data-dir=\"" + folder + "\" data-frames=\"" + std::to_string(entry.Frames) +
                       "\" title=\"play\"");
        // The stills at half size keep a row within a screen's width.
        for (int i = 1; i <= 4; ++i)
            WriteImage(html, folder, last * i / 5, std::max(1, page.Width / 2), std::max(1, page.Height / 2), "");
        html << "</div>\n</section>\n";
    }
    // fps is declared ahead of kScript, which reads it; the script rebuilds frame names with
    // five-digit padding, which must match GalleryFrameName.
    html << "<script>\nconst fps = " << page.Fps << ";\n" << kScript << "</script>\n</body>\n</html>\n";
    return html.str();
}

}  // namespace ss
