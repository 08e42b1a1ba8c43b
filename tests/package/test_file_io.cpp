// Files named from outside are opened only when they are regular files; anything else is refused at
// once, without waiting on it.

#include "package/extraction.h"
#include "package/file_io.h"
#include "package/package.h"
#include "package_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ss {
namespace {

using test::ScratchDir;
using test::WriteAll;

TEST(RegularFile, OnlyRegularFilesOpen)
{
    ScratchDir dir;
    WriteAll(dir.File("picture.jpg"), "12345");
    // No writer ever opens it: a blocking open would wait for one forever.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));

    // Size reports the length of the regular file, here the 5 bytes written above.
    EXPECT_EQ(RegularFile(dir.File("picture.jpg")).Size(), 5);

    struct Case {
        std::string Path;
        std::errc Code;
        const char* Reason;
    };
    // Each refusal carries a specific errc, and its message names both the path and a readable
    // reason. A FIFO and a device share invalid_argument.
    const Case refused[] = {
        {dir.File("fifo"), std::errc::invalid_argument, "a FIFO"},
        {dir.File("folder"), std::errc::is_a_directory, "a folder"},
        {"/dev/null", std::errc::invalid_argument, "a device"},
        {dir.File("missing"), std::errc::no_such_file_or_directory, "No such file"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Path);
        try {
            RegularFile file(c.Path);
            ADD_FAILURE() << "opened";
        } catch (const FileOpenError& e) {
            // make_error_code yields the generic category, so this checks the category as well as
            // the value.
            EXPECT_EQ(e.Code(), std::make_error_code(c.Code));
            EXPECT_NE(std::string(e.what()).find(c.Path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
    }
}

TEST(RegularFile, PackageAndExtractionRefuseAFifo)
{
    ScratchDir dir;
    const std::string fifo = dir.File("show.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // ReadPackage turns the refusal into a PackageError whose message still names the FIFO.
    try {
        ReadPackage(fifo);
        ADD_FAILURE() << "read a package from a FIFO";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("a FIFO"), std::string::npos) << e.what();
    }
    MemoryStream stream;
    // Extraction swallows the same refusal and returns at once, leaving the stream empty.
    ExtractToStream(stream, fifo, false, 0, 0, 0);
    EXPECT_EQ(stream.Bytes, "");
}

}  // namespace
}  // namespace ss
