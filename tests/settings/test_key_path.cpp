/*
 * Checks how a settings key path splits on backslashes into components, and how each component
 * maps to a folder name and back. Leading dots, slashes, percent signs and bytes outside printable
 * ASCII become upper-case %XX escapes. Turning a folder name back into a key accepts only that
 * exact escaped form.
 */
#include "settings/key_path.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using Components = std::vector<std::string>;

TEST(KeyPath, SplitDropsEmptyComponents)
{
    // Leading, trailing and doubled backslashes yield no empty components.
    EXPECT_EQ(SplitKeyPath("\\Software\\Pavilux\\Show"), (Components{"Software", "Pavilux", "Show"}));
    EXPECT_EQ(SplitKeyPath("\\Software\\Pavilux\\"), (Components{"Software", "Pavilux"}));
    EXPECT_EQ(SplitKeyPath("A\\\\B"), (Components{"A", "B"}));
    // Only the backslash separates: a slash and ".." stay ordinary components, and the folder
    // mapping escapes them.
    EXPECT_EQ(SplitKeyPath("a/b\\.."), (Components{"a/b", ".."}));
    EXPECT_TRUE(SplitKeyPath("\\\\").empty());
}

TEST(KeyPath, FolderNamesCannotLeaveOrHide)
{
    const std::pair<std::string, std::string> cases[] = {
        {"My Show 2.0", "My Show 2.0"},     {"..", "%2E."},       {".", "%2E"},
        {".values", "%2Evalues"},           {"../x", "%2E.%2Fx"}, {"a/b", "a%2Fb"},
        {"/etc/passwd", "%2Fetc%2Fpasswd"}, {"50%", "50%25"},     {std::string("\xe9t\xe9\n", 4), "%E9t%E9%0A"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& [component, folder] : cases) {
        EXPECT_EQ(KeyFolderName(component), folder);
        EXPECT_EQ(KeyNameFromFolder(folder), component);
    }
}

TEST(KeyPath, OnlyCanonicalFolderNamesAreKeys)
{
    // Each is rejected: a bare leading dot, lower-case hex, an escape where none is needed (%41),
    // a cut-off escape, "a+b", and the empty name.
    for (const char* folder : {".", "..", ".values", ".values.Ab12Cd", "%2e", "%2f", "%41", "a%2", "a+b", ""})
        EXPECT_EQ(KeyNameFromFolder(folder), std::nullopt) << folder;
}

}  // namespace
}  // namespace ss
