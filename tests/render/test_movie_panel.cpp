#include "render/movie_panel.h"
#include "render/swf_rect.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss {
namespace {

TEST(MoviePanel, PlacesThePanelBySizeMode)
{
    const Rect movie{0, 0, 550, 400};
    struct Case {
        int mode;
        int W, H;
        Rect content;
        Rect panel;  // Left, Top, Right, Bottom
    } cases[] = {
        // A 550 x 400 movie on 1024 x 768: fitted, one pixel larger each way.
        {0, 1024, 768, movie, MakeRect(0, 11, 1025, 746)},
        {2, 1024, 768, movie, MakeRect(237, 184, 551, 401)},
        {4, 1024, 768, movie, MakeRect(237, 184, 551, 401)},
        {1, 1024, 768, movie, {0, 0, 1024, 768}},
        // Larger than the screen: centred modes fit instead.
        {2, 400, 300, movie, MakeRect(0, 4, 401, 292)},
        // Covering: the height limits a wide clip.
        {6, 1024, 768, {0, 0, 1600, 600}, MakeRect(-511, 0, 2047, 769)},
        // A clip of the screen's size in the random mode: the only place, one pixel larger.
        {3, 1024, 768, {0, 0, 1024, 768}, MakeRect(0, 0, 1025, 769)},
        {5, 1024, 768, {0, 0, 1024, 768}, MakeRect(0, 0, 1025, 769)},
        // An empty clip counts as one pixel square.
        {0, 800, 600, {0, 0, 0, 0}, MakeRect(100, 0, 601, 601)},
    };
    for (const Case& c : cases) {
        Random random(5);
        EXPECT_EQ(PlaceMoviePanel(c.mode, c.W, c.H, c.content, random), c.panel) << "mode " << c.mode;
    }
}

TEST(MoviePanel, RandomModesStayOnScreenAndVary)
{
    for (int mode : {3, 5, 7, -1}) {
        std::vector<Rect> seen;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            Random random(seed);
            for (const Rect& content : {Rect{0, 0, 300, 200}, Rect{0, 0, 3000, 1000}}) {
                const Rect r = PlaceMoviePanel(mode, 1024, 768, content, random);
                EXPECT_GE(r.Left, 0);
                EXPECT_GE(r.Top, 0);
                EXPECT_LE(r.Right, 1024);
                EXPECT_LE(r.Bottom, 768);
                if (content.Width() == 300)
                    EXPECT_EQ(r.Width(), 301) << "mode " << mode;
                else
                    EXPECT_EQ(r.Width(), 1024) << "mode " << mode;
                seen.push_back(r);
            }
        }
        std::sort(seen.begin(), seen.end(), [](const Rect& a, const Rect& b) { return a.Left < b.Left; });
        EXPECT_NE(seen.front().Left, seen.back().Left) << "mode " << mode;
    }
}

// A frame-size record of `bits` bits per field, at byte 8 of a movie.
std::string Movie(int bits, uint32_t xMin, uint32_t xMax, uint32_t yMin, uint32_t yMax, size_t size = 25)
{
    std::string movie(std::max<size_t>(size, 8 + 17), '\0');
    movie.replace(0, 3, "FWS");
    size_t bit = 8 * 8;
    auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i, ++bit)
            if ((v >> i) & 1)
                movie[bit / 8] = char(uint8_t(movie[bit / 8]) | (0x80 >> (bit % 8)));
    };
    put(uint32_t(bits), 5);
    for (uint32_t v : {xMin, xMax, yMin, yMax})
        put(v, bits);
    movie.resize(size);
    return movie;
}

TEST(SwfRect, ReadsTheFrameSizeInPixels)
{
    struct Case {
        std::string movie;
        std::optional<Rect> rect;
    } cases[] = {
        {Movie(15, 0, 11000, 0, 8000), Rect{0, 0, 550, 400}},
        {Movie(15, 123, 11019, 77, 8019), Rect{0, 0, 550, 400}},  // Xmin, Ymin ignored; twips truncated
        {Movie(31, 0, 0x7FFFFFFF, 0, 0x7FFFFFFF), Rect{0, 0, 0x7FFFFFFF / 20, 0x7FFFFFFF / 20}},
        {Movie(0, 0, 0, 0, 0), Rect{0, 0, 0, 0}},
        {Movie(15, 0, 11000, 0, 8000, 24), std::nullopt},  // too short for the record
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwfRect({reinterpret_cast<const uint8_t*>(c.movie.data()), c.movie.size()}), c.rect);
}

}  // namespace
}  // namespace ss
