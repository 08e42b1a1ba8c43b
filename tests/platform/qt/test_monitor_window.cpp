// A monitor window paints the show's frame as it is: alpha ignored, the rest of a larger
// window black.

#include "platform/qt/monitor_window.h"
#include "qt_application.h"

#include <QImage>

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(MonitorWindowTest, PaintsFrameOneToOneIgnoringAlphaAndBlackBeyondIt)
{
    test::EnsureApplication();
    Bitmap32 frame(4, 3);
    frame.Clear(0x00336699);  // alpha 0: a composed frame's alpha means nothing
    frame.SetPixel(3, 2, 0x80FF0000);

    MonitorWindow window;
    window.resize(6, 5);
    window.SetFrame(&frame);
    QImage shot(6, 5, QImage::Format_RGB32);
    shot.fill(Qt::white);
    window.render(&shot);

    EXPECT_EQ(shot.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(shot.pixel(3, 2), 0xFFFF0000u);
    EXPECT_EQ(shot.pixel(4, 0), 0xFF000000u);
    EXPECT_EQ(shot.pixel(0, 3), 0xFF000000u);

    window.SetFrame(nullptr);
    window.render(&shot);
    EXPECT_EQ(shot.pixel(0, 0), 0xFF000000u);
}

}  // namespace
}  // namespace ss
