// The video file's encoding thread: every piece is encoded once, in the order added, as it was when
// added; only a few wait; the first that cannot be encoded ends it.

#include "platform/export/encode_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>

namespace ss {
namespace {

using namespace std::chrono_literals;

// What the encoder was given: a picture's first pixel, or sound's first sample negated.
int64_t Seen(const EncodeThread::Piece& piece)
{
    return piece.IsPicture ? int64_t(piece.Picture.Pixel(0, 0)) : -int64_t(piece.Sound.at(0));
}

TEST(EncodeThread, EncodesEveryPieceOnceInOrderAsItWasWhenAdded)
{
    std::vector<int64_t> seen;
    std::set<const Color32*> pictures;  // where the pictures were
    EncodeThread thread(
        [&](const EncodeThread::Piece& piece, std::string&) {
            seen.push_back(Seen(piece));
            if (piece.IsPicture)
                pictures.insert(piece.Picture.Bits());
            // Now and then slower than the show, so that pieces wait and the show waits too.
            if (seen.size() % 5 == 0)
                std::this_thread::sleep_for(2ms);
            return true;
        },
        3);
    std::vector<int64_t> expected;
    Bitmap32 frame(8, 4);
    std::string error;
    for (int k = 0; k < 40; ++k) {
        // The show draws its next frame into the same picture straight after handing it over.
        frame.Clear(0xFF000000u + uint32_t(k));
        ASSERT_TRUE(thread.AddPicture(frame, error)) << error;
        frame.Clear(0);
        expected.push_back(0xFF000000 + k);
        const std::vector<int16_t> sound{int16_t(k + 1), 0};
        ASSERT_TRUE(thread.AddSound(sound, error)) << error;
        expected.push_back(-(k + 1));
    }
    ASSERT_TRUE(thread.Finish(error)) << error;
    EXPECT_EQ(seen, expected);
    EXPECT_LE(pictures.size(), 3u) << "the pictures' memory is reused, not made anew for each frame";
}

// When the encoder is stuck, the show waits once `limit` pieces are in hand, and goes on as soon as
// one is done. A thread ended with pieces waiting ends.
TEST(EncodeThread, HoldsAtMostItsLimit)
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    EncodeThread thread(
        [&](const EncodeThread::Piece&, std::string&) {
            released.wait();
            return true;
        },
        2);
    const Bitmap32 frame(4, 4);
    std::string error;
    ASSERT_TRUE(thread.AddPicture(frame, error));
    ASSERT_TRUE(thread.AddPicture(frame, error));
    std::future<bool> third = std::async(std::launch::async, [&] {
        std::string e;
        return thread.AddPicture(frame, e);
    });
    EXPECT_EQ(third.wait_for(50ms), std::future_status::timeout) << "a third piece was taken in";
    release.set_value();
    EXPECT_TRUE(third.get());
}

TEST(EncodeThread, StopsAtTheFirstPieceThatCannotBeEncoded)
{
    std::vector<int64_t> seen;
    EncodeThread thread(
        [&](const EncodeThread::Piece& piece, std::string& error) {
            seen.push_back(Seen(piece));
            if (seen.size() == 4) {
                error = "show.mp4: cannot write: No space left on device";
                return false;
            }
            return true;
        },
        2);
    Bitmap32 frame(4, 4);
    std::string error;
    bool accepted = true;
    for (int k = 0; k < 20 && accepted; ++k) {
        frame.Clear(uint32_t(k));
        accepted = thread.AddPicture(frame, error);
    }
    EXPECT_FALSE(accepted && thread.Finish(error));
    EXPECT_EQ(error, "show.mp4: cannot write: No space left on device");
    // Later calls give the same answer.
    std::string again;
    EXPECT_FALSE(thread.AddSound(std::vector<int16_t>{1, 1}, again));
    EXPECT_EQ(again, error);
    EXPECT_FALSE(thread.Finish(again));
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace ss
