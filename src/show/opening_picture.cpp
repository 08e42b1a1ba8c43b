/*
 * Reads the package and the stored settings the way the show does. When the first item is a
 * picture that is certain before the show starts, it builds the same PictureRequest the show will
 * later make for it, so that decoding can begin early. Every failure or doubt yields no request.
 */
#include "show/opening_picture.h"

#include "core/random.h"
#include "package/package.h"
#include "settings/saver_settings.h"
#include "show/item_kind.h"
#include "show/item_sequencer.h"

#include <exception>

namespace ss {

std::optional<PictureRequest> OpeningPictureRequest(const LaunchOptions& options, const SettingsStore& store, int width,
                                                    int height)
{
    // A lent window or a preview has the size of its host, which is not known yet.
    if (options.Export || options.HostWindowGiven || (options.Mode != RunMode::Saver && !options.PresentationMode))
        return std::nullopt;
    try {
        const Package package = ReadPackage(PackagePathOf(options));
        PackageHeader settings = package.Header();
        std::string effect = package.Texts.DefaultEffects;
        bool customPlaylist = false;
        LoadSettings(store, package.Texts.SaverTitle, settings, effect, customPlaylist,
                     package.Header().MelodyCount > 0);
        const int n = int(package.Items.size());
        // Random background colours also key out transparent GIF pixels with a colour drawn later.
        if (n == 0 || settings.RandomColours)
            return std::nullopt;
        int index = 0;
        if (!settings.FirstItemIntro) {
            // A single item is certain even in random order; with several, chance decides and
            // nothing is prepared.
            if (n > 1 && OrderLeftToChance(settings.DisplayOrder))
                return std::nullopt;
            ItemSequence sequence;
            Random unused;
            // The show's own sequencer, run on a fresh sequence, picks the first index.
            ChooseNextCounter(sequence, n, settings.DisplayOrder, false, unused);
            index = sequence.NextItemIndex;
        }
        if (KindOfItem(package.Items[size_t(index)].Extension) != ItemKind::Picture)
            return std::nullopt;
        // SameRequest compares every field, the colour included, so these values must be the ones
        // the show itself will pass, or its Take finds no match.
        return MakePictureRequest(package, settings, int32_t(settings.BackgroundColour1), index, width, height);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace ss
