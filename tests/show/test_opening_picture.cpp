/*
 * Checks OpeningPictureRequest, which works out before a show starts the picture it will first ask
 * for, against the request a real Show makes for its first item, compared with SameRequest. A
 * request is expected only when that first request is certain: not for a random order of several
 * items, a movie first, a window of unknown size or a missing package.
 */
#include "show/opening_picture.h"

#include "settings/saver_settings.h"
#include "show/item_sequencer.h"
#include "show/show.h"
#include "show/show_state.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using namespace ss::test;

// The picture prepared before the show starts is only of use when it is exactly the one the
// show then asks for; and it must not be guessed when chance decides the first item.
TEST(OpeningPicture, IsTheShowsOwnFirstRequestWhenNothingIsLeftToChance)
{
    // Shuffle with an intro still starts on item 0, and random with one item has one choice, so
    // both expect a request.
    const struct {
        const char* Name;
        std::vector<ShowItem> Items;
        int Order;
        bool Intro;
        int StoredSizeMode;  // -1: none stored
        bool Expected;
    } cases[] = {
        {"in order", {JpegItem(), PngItem(), JpegItem()}, Sequential, false, -1, true},
        {"in order, size mode from the settings", {PngItem(), JpegItem()}, Sequential, false, 6, true},
        {"shuffled, with an intro", {PngItem(), JpegItem(), JpegItem()}, ShuffleOrder, true, -1, true},
        {"random, one item", {JpegItem()}, RandomOrder, false, -1, true},
        {"random", {JpegItem(), PngItem(), JpegItem()}, RandomOrder, false, -1, false},
        {"a movie first", {{".AVI", "not played"}, JpegItem()}, Sequential, false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PackageContents contents = DefaultContents(c.Items);
        contents.Header.DisplayOrder = c.Order;
        contents.Header.FirstItemIntro = c.Intro;
        FakePlatform platform;
        // A stored Stretch value must find its way into the predicted request.
        if (c.StoredSizeMode >= 0)
            platform.Store().WriteValues(SettingsKeyPath(contents.Texts.SaverTitle),
                                         {{"Stretch", int32_t(c.StoredSizeMode)}});
        LaunchOptions options;
        options.Mode = RunMode::Saver;
        options.PackagePath = WriteShowPackage(contents, MakeTempDir());

        const auto opening = OpeningPictureRequest(options, platform.Store(), 160, 120);
        ASSERT_EQ(opening.has_value(), c.Expected);
        if (!opening)
            continue;
        Show window(platform.Services(), options);
        window.FormCreate();
        platform.RunUntil(0);  // the first picture is decoded
        const ShowState& s = window.State();
        ASSERT_GE(s.CurrentItem, 0);
        EXPECT_TRUE(
            SameRequest(*opening, MakePictureRequest(s.Pkg, s.Settings, s.Design.Colour1, s.CurrentItem, 160, 120)));
        window.ActClose();
    }
}

TEST(OpeningPicture, IsNotGuessedForAWindowOfUnknownSize)
{
    FakePlatform platform;
    LaunchOptions options;
    options.PackagePath = WriteShowPackage(DefaultContents({JpegItem()}), MakeTempDir());
    // Preview, config, and a saver drawn into a given host window; the unary plus turns each
    // captureless lambda into a plain function pointer so the list has one element type.
    for (auto set :
         {+[](LaunchOptions& o) { o.Mode = RunMode::Preview; }, +[](LaunchOptions& o) { o.Mode = RunMode::Config; },
          +[](LaunchOptions& o) { o.Mode = RunMode::Saver, o.HostWindowGiven = true; }}) {
        LaunchOptions o = options;
        set(o);
        EXPECT_FALSE(OpeningPictureRequest(o, platform.Store(), 160, 120));
    }
    // A package path that does not exist gives no request either.
    options.PackagePath += ".missing";
    options.Mode = RunMode::Saver;
    EXPECT_FALSE(OpeningPictureRequest(options, platform.Store(), 160, 120));
}

}  // namespace
}  // namespace ss
