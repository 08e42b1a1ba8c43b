/*
 * Implements FakeMedia's players. Each CreatePlayer makes a FakePlayer sharing a State with
 * FakeMedia::Players, so a test can inspect or end playback by index. Play records the file's
 * bytes and whether it took a matching preload; Preload first closes, then records. End stops a
 * playing player and calls the show's end callback.
 */
#include "show/fake_media.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace ss::test {

// Shared by a player and FakeMedia::Players, so the test can still read it after the show destroys
// the player.
struct FakeMedia::State {
    bool Playing = false;
    std::optional<Played> Preload;
    bool Video = false;
    std::function<void(MediaEnd)> OnEnd;
    std::function<void()> OnPicture;
};

namespace {

class FakePlayer final : public MediaPlayer {
public:
    FakePlayer(FakeMedia& media, int index, std::shared_ptr<FakeMedia::State> state)
        : media_(media),
          index_(index),
          state_(std::move(state))
    {}
    // Destroying a player stops it without counting a Close.
    ~FakePlayer() override { state_->Playing = false; }

    void Play(const std::string& path, const MediaOptions& options) override
    {
        // Any Play takes and clears the preload; it counts as Prepared only when both path and
        // options match.
        const std::optional<FakeMedia::Played> preload = std::exchange(state_->Preload, std::nullopt);
        media_.Plays.push_back(
            {index_, path, Content(path), options, preload && preload->Path == path && preload->Options == options});
        state_->Playing = true;
        state_->Video = options.Video;
    }
    void Preload(const std::string& path, const MediaOptions& options) override
    {
        // A player holds at most one preload, and preloading stops what it was playing.
        Close();
        state_->Preload = FakeMedia::Played{index_, path, Content(path), options};
        media_.Preloads.push_back(*state_->Preload);
    }
    void Close() override
    {
        // Only closing a playing player counts; closing an idle or merely preloaded one does not.
        if (state_->Playing)
            ++media_.Closes;
        state_->Playing = false;
        state_->Preload.reset();
    }
    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { state_->OnEnd = std::move(onEnd); }
    void SetOnPicture(std::function<void()> onPicture) override { state_->OnPicture = std::move(onPicture); }
    std::optional<Rect> VideoRect() const override
    {
        // A rectangle only while a video plays, and none when ClipSize is empty.
        return state_->Playing && state_->Video ? media_.ClipSize : std::nullopt;
    }
    std::optional<uint32_t> NextPictureAt(uint32_t) const override { return std::nullopt; }
    bool RenderPicture(Bitmap32& target, uint32_t) override
    {
        // Each picture is the whole target filled with ClipColour.
        if (!state_->Playing || !state_->Video || !media_.ClipSize)
            return false;
        target.Clear(media_.ClipColour);
        return true;
    }

private:
    static std::string Content(const std::string& path)
    {
        // A file that cannot be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    FakeMedia& media_;
    int index_;
    std::shared_ptr<FakeMedia::State> state_;
};

}  // namespace

std::unique_ptr<MediaPlayer> FakeMedia::CreatePlayer()
{
    Players.push_back(std::make_shared<State>());
    // The index is the player's position in Players, the same number stored in Played::Player.
    return std::make_unique<FakePlayer>(*this, int(Players.size()) - 1, Players.back());
}

void FakeMedia::End(int p, MediaEnd end)
{
    State& s = *Players.at(size_t(p));
    // Ending an idle player does nothing. Playing is cleared before the callback, so a Play made
    // from it leaves the player playing.
    if (!s.Playing)
        return;
    s.Playing = false;
    if (s.OnEnd)
        s.OnEnd(end);
}

int FakeMedia::PlayerOf(const std::string& name) const
{
    // Searches from the newest Play and matches name anywhere in the path.
    for (auto it = Plays.rbegin(); it != Plays.rend(); ++it)
        if (it->Path.find(name) != std::string::npos)
            return it->Player;
    return -1;
}

bool FakeMedia::IsPlaying(int p) const
{
    // An index out of range gives false, where End throws through at().
    return p >= 0 && p < int(Players.size()) && Players[size_t(p)]->Playing;
}

bool FakeMedia::IsPreloaded(int p) const
{
    return p >= 0 && p < int(Players.size()) && Players[size_t(p)]->Preload;
}

}  // namespace ss::test
