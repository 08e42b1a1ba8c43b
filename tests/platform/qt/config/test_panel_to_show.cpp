// What the panel saves is what the show plays: the export, reading the same settings store, shows
// the items stretched and for the seconds chosen in the panel.

#include "dialog_fixture.h"

#include "common/test_pictures.h"
#include "platform/export/export_runner.h"
#include "render/decode/picture_decoder.h"

#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ss::test {
namespace {

Bitmap32 Frame(const std::string& dir, int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", k);
    std::ifstream in(dir + name, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    DecodeResult decoded = DecodePicture({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, ".PNG");
    return decoded ? std::move(decoded->Picture) : Bitmap32();
}

TEST(PanelToShow, TheExportPlaysTheStretchAndSecondsChosenInThePanel)
{
    // Two wide pictures on black, cut from one to the next every five seconds, fitted to the screen.
    PackageContents c = PanelContents();
    c.Texts.DefaultEffects.clear();
    c.Header.SizeMode = 0;
    c.Header.BackgroundStyle = 1;
    c.Header.BackgroundColour1 = c.Header.BackgroundColour2 = 0;
    c.Items.clear();
    for (const uint32_t rgb : {0xFF0000u, 0x0000FFu}) {
        PackageContents::Item item;
        item.Record.Extension = ".BMP";
        item.Blob.Data = SolidBmp(40, 10, rgb);
        c.Items.push_back(item);
    }
    OpenDialog d(c);
    auto* seconds = d.Find<QSpinBox>("edSeconds");
    seconds->setFocus();
    seconds->selectAll();
    QTest::keyClicks(seconds, "1");
    d.Click("rbSizeStretch");
    d.Click("btnClose");

    ExportOptions o;
    o.PackagePath = d.package;
    o.SettingsDir = d.stage.SettingsDir();
    o.Dir = d.stage.File("frames");
    o.Seconds = 2;
    o.Fps = 4;
    o.Width = 96;
    o.Height = 64;
    std::ostringstream err;
    ASSERT_EQ(RunExport(o, err), 0) << err.str();

    const Bitmap32 first = Frame(o.Dir, 1);  // 0.25 s
    ASSERT_FALSE(first.Empty());
    EXPECT_EQ(first.Pixel(2, 2), 0xFFFF0000u) << "stretched over the whole screen, no black bars";
    EXPECT_EQ(Frame(o.Dir, 7).Pixel(48, 32), 0xFF0000FFu) << "the second picture after one second";
}

}  // namespace
}  // namespace ss::test
