#pragma once
// The overlay data provider of the running show: named data read from the package file, events
// relayed to the main window's overlay animations.

#include "overlay/overlay_animation.h"
#include "package/overlay_data_provider.h"
#include "package/package.h"

#include <string>
#include <vector>

namespace ss {

class TSaverDataProvider : public TOverlayDataProvider {
public:
    // `animations` are the owner's per-monitor lists; they are not owned and must outlive the provider.
    TSaverDataProvider(const Package& package, const TOverlayAnimationLists& animations);

    // Each read opens the package file afresh; failing to open it throws PackageError. A block that
    // runs past the end of the file counts as absent.
    bool GetStream(MemoryStream& stream, const std::string& name) const override;
    bool GetString(std::string& text, const std::string& name) const override;
    bool GetInteger(int32_t& value, const std::string& name) const override;
    bool HasData(const std::string& name) const override;
    void NotifyAnimations(int32_t event) override;

private:
    bool ReadBlock(const std::string& name, std::string& bytes) const;

    std::string path_;
    std::vector<NamedDataEntry> table_;
    int64_t base_ = 0;
    const TOverlayAnimationLists& animations_;
};

}  // namespace ss
