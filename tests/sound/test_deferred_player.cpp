/*
 * Checks that DeferredPlayer asks its MediaPlayers for a player only at the first Play and then
 * reuses that one player for every later Play. Before that first Play, it answers queries with
 * nothing. An end handler set before or after creation is the one called. LoggingPlayers writes
 * the factory's create call and the player's play and close calls into one shared log, so their
 * order can be compared. Made keeps the last player made, so a test can fire that player's stored
 * end handler directly.
 */
#include "sound/deferred_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss {
namespace {

// Players that record what is asked of them, in one log for all.
struct LoggingPlayers final : MediaPlayers {
    struct Player final : MediaPlayer {
        explicit Player(std::vector<std::string>& log) : Log(log) {}
        void Play(const std::string& path, const MediaOptions&) override { Log.push_back("play " + path); }
        void Close() override { Log.push_back("close"); }
        void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { OnEnd = std::move(onEnd); }
        // A fixed rectangle lets the test tell a forwarded answer from DeferredPlayer's own empty
        // one.
        std::optional<Rect> VideoRect() const override { return MakeRect(0, 0, 4, 3); }
        void SetOnPicture(std::function<void()>) override {}
        // Returning the time it is given makes forwarding visible: asked at 5, it answers 5.
        std::optional<uint32_t> NextPictureAt(uint32_t now) const override { return now; }
        bool RenderPicture(Bitmap32&, uint32_t) override { return true; }

        std::vector<std::string>& Log;
        std::function<void(MediaEnd)> OnEnd;
    };

    std::unique_ptr<MediaPlayer> CreatePlayer() override
    {
        Log.push_back("create");
        auto player = std::make_unique<Player>(Log);
        Made = player.get();
        return player;
    }

    std::vector<std::string> Log;
    Player* Made = nullptr;
};

TEST(DeferredPlayer, NothingIsMadeBeforeTheFirstPlayAndOnePlayerServesEveryPlay)
{
    LoggingPlayers players;
    DeferredPlayer player(players);
    Bitmap32 target;
    // Close and every query come before any Play, so the log must stay empty.
    player.Close();
    EXPECT_FALSE(player.VideoRect());
    EXPECT_FALSE(player.NextPictureAt(5));
    EXPECT_FALSE(player.RenderPicture(target, 5));
    EXPECT_TRUE(players.Log.empty());

    player.Play("a.mp3", {});
    player.Close();
    player.Play("b.mid", {});
    // One create serves both plays: Close shuts the player but does not drop it.
    EXPECT_EQ(players.Log, (std::vector<std::string>{"create", "play a.mp3", "close", "play b.mid"}));
    EXPECT_TRUE(player.VideoRect());
    EXPECT_EQ(player.NextPictureAt(5), 5u);
    EXPECT_TRUE(player.RenderPicture(target, 5));
}

TEST(DeferredPlayer, AnEndHandlerSetBeforeOrAfterTheFirstPlayIsTheOneCalled)
{
    LoggingPlayers players;
    DeferredPlayer player(players);
    std::vector<std::string> ends;
    player.SetOnEnd([&](MediaEnd) { ends.push_back("early"); });
    player.Play("a.mp3", {});
    ASSERT_TRUE(players.Made->OnEnd);
    // The player's stored handler is the one wired at creation; firing it after the second
    // SetOnEnd still reaches the new function.
    players.Made->OnEnd(MediaEnd::Finished);
    player.SetOnEnd([&](MediaEnd) { ends.push_back("late"); });
    players.Made->OnEnd(MediaEnd::Failed);
    EXPECT_EQ(ends, (std::vector<std::string>{"early", "late"}));
}

}  // namespace
}  // namespace ss
