/*
 * Builds the Markdown reference tables for size modes, background styles and effect numbers, and
 * the pictures that the first two tables link to. MakeDocTables joins two PictureTable calls and
 * one EffectTable call. Each PictureTable row appends a Markdown line and pushes a DocPicture
 * under the same "pictures/<prefix><value>.png" name that the line links, so each text row stays
 * paired with its picture. The player's own fitting and background code draws the pictures on a
 * small screen.
 */
#include "doc_tables.h"

#include "core/random.h"
#include "gallery_pictures.h"
#include "render/background_fill.h"
#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"
#include "trans/effect_catalogue.h"

#include <iterator>
#include <span>

namespace ss {
namespace {

// A 16:9 screen, and a portrait picture taller than it, so that every mode looks different.
constexpr int kScreenWidth = 160, kScreenHeight = 90;
// By the row meanings below, fit would scale this picture by 90/120 to 60 × 90, while fill would
// scale it by 160/80 to 160 × 240 and cut it at top and bottom.
constexpr int kPictureWidth = 80, kPictureHeight = 120;
constexpr Color32 kScreenGrey = 0xFF404040;
// Windows colours 0x00BBGGRR: dark blue to orange.
constexpr int32_t kFrom = 0x00602010, kTo = 0x0000A0FF;

// One table row: Value is the number written in a manifest, and it also chooses the picture drawn
// and its file name. Name and Meaning are the text of the row's cells.
struct Described {
    int Value;
    const char* Name;
    const char* Meaning;
};

// Rows are listed in this order, not sorted by value; the table and the picture list both follow
// it.
const Described kSizeModes[] = {
    {FitToScreen, "fit", "the largest size that keeps the picture's shape, centred"},
    {StretchToScreen, "stretch", "exactly the screen's size; the shape is not kept"},
    {ActualSizeCentered, "actual size, centred", "the picture's own size, centred; larger pictures are cut"},
    {ActualSizeRandom, "actual size, anywhere", "the picture's own size at a random place"},
    {ShrinkToFitCentered, "shrink to fit, centred", "its own size, centred; larger pictures are fitted"},
    {ShrinkToFitRandom, "shrink to fit, anywhere", "its own size at a random place; larger ones fitted, then placed"},
    {FillScreen, "fill", "the smallest size that keeps the shape and covers the screen, centred (cut)"},
};

const Described kBackgroundStyles[] = {
    {HorizontalBands, "horizontal bands", "the first colour at the top, the second at the bottom"},
    {VerticalBands, "vertical bands", "the first colour on the left, the second on the right"},
    {ShrinkingEllipses, "shrinking ellipses", "the first colour outside, the second in the middle"},
    {ShrinkingRectangles, "shrinking rectangles", "the first colour at the edges, the second in the middle"},
    {MirroredRows, "mirrored rows", "the first colour at top and bottom, the second in the middle row"},
    {MirroredColumns, "mirrored columns", "the first colour left and right, the second in the middle column"},
    {TriangleFans, "triangle fans", "fans from the centre; along each edge from the first colour to the second"},
    {DiagonalQuadrilaterals, "diagonal quadrilaterals",
     "the first colour in the top-left and bottom-right corners, the second along the other diagonal"},
};

// Draws one size mode on a grey screen at the place FitPicture returns. The Random is seeded from
// mode + 1 rather than from a clock, so the random-placement modes get the same seed on every run.
Bitmap32 SizeModePicture(int mode)
{
    Bitmap32 screen(kScreenWidth, kScreenHeight);
    screen.Clear(kScreenGrey);
    Bitmap32 picture = GalleryOldPicture(kPictureWidth, kPictureHeight);
    Random random(mode + 1);
    const Rect r = FitPicture(mode, kScreenWidth, kScreenHeight, kPictureWidth, kPictureHeight, random);
    DrawScaled(picture, screen, r, false, true, nullptr);
    return screen;
}

// The colours are passed as Windows 0x00BBGGRR values, and the whole bounds of the screen are
// given as the area to fill.
Bitmap32 BackgroundStylePicture(int style)
{
    Bitmap32 screen(kScreenWidth, kScreenHeight);
    FillBackground(screen, style, kFrom, screen.BoundsRect(), kTo);
    screen.ForceAlpha(255);
    return screen;
}

// Builds one table with a heading, then one row per entry in rows, calling draw with the row's
// value to make its picture. Pictures are appended in row order, so two calls gather both tables'
// pictures in one list. For example, value 3 with prefix "size-mode-" gives
// "pictures/size-mode-3.png" both in the link and in the DocPicture.
template <class Draw>
std::string PictureTable(const char* title, const char* key, const char* prefix, std::span<const Described> rows,
                         Draw draw, std::vector<DocPicture>& pictures)
{
    std::string md =
        std::string("### ") + title + "\n\n| `" + key + "` | name | what it does | picture |\n|---|---|---|---|\n";
    for (const Described& row : rows) {
        const std::string file = std::string("pictures/") + prefix + std::to_string(row.Value) + ".png";
        pictures.push_back({file, draw(row.Value)});
        md += "| " + std::to_string(row.Value) + " | " + row.Name + " | " + row.Meaning + " | ![" + row.Name + "](" +
              file + ") |\n";
    }
    return md;
}

// Three columns of number and name, read down each column.
std::string EffectTable()
{
    constexpr int kColumns = 3;
    // Rounds up, so that every effect fits when the count is not a multiple of three.
    const int rows = (kEffectCount + kColumns - 1) / kColumns;
    std::string md = "### Effect numbers (`DefaultEffects`, `ItemEffects`)\n\n";
    for (int c = 0; c < kColumns; ++c)
        md += "| no. | effect ";
    md += "|\n";
    for (int c = 0; c < kColumns; ++c)
        md += "|---:|---";
    md += "|\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Numbers run down each column, so column c starts at c * rows + 1. With 10 effects,
            // rows is 4: row 0 reads 1, 5, 9 and row 3 reads 4, 8 and then a blank.
            const int effect = c * rows + r + 1;
            // A blank pair of cells keeps every row at the same six cells as the header.
            if (effect <= kEffectCount)
                md += "| " + std::to_string(effect) + " | " + std::string(EffectName(effect)) + " ";
            else
                md += "| | ";
        }
        md += "|\n";
    }
    return md;
}

}  // namespace

// Each table is followed by a paragraph about the values it does not list. The DocPictures are
// collected as a side effect of building the text.
DocTables MakeDocTables()
{
    DocTables tables;
    tables.Markdown =
        "\n" +
        PictureTable("Size modes (`SizeMode`, `ItemSizeMode`)", "SizeMode", "size-mode-", kSizeModes, SizeModePicture,
                     tables.Pictures) +
        "\nEach picture is the player's own fitting of an 80 × 120 picture on a 160 × 90 screen. Other "
        "values fit the picture and place it at random.\n\n" +
        PictureTable("Background styles (`BackgroundStyle`)", "BackgroundStyle", "background-style-", kBackgroundStyles,
                     BackgroundStylePicture, tables.Pictures) +
        "\nDrawn by the player from `BackgroundColour1` = `\"0x00602010\"` (dark blue) to `BackgroundColour2` = "
        "`\"0x0000A0FF\"` (orange). Other values paint the first colour flat.\n\n" +
        EffectTable() +
        "\nNumbers above 120 in an effect list make the player draw a random effect; an empty list means "
        "every change is a cut.\n\n";
    return tables;
}

}  // namespace ss
