/*
 * Decodes a picture through Qt's image reader from a byte span, with the plugin chosen by the file
 * extension, and copies its first frame into a DecodedPicture as 32-bit ARGB rows. Prepare queries
 * Qt's formats on the thread that made the loader. Load calls Prepare itself on that thread; on
 * any other thread it refuses to decode until Prepare has run. The pixel limit is checked twice:
 * once on the size the header reports, before decoding, and once on the decoded image.
 */
#include "platform/qt_image_loader.h"

#include "render/decode/decode_limits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <string>
#include <thread>

namespace ss {

void QtImageLoader::Prepare()
{
    // The acquire here pairs with the release store below, so a thread that reads true also sees
    // everything the format query set up before it.
    if (prepared_.load(std::memory_order_acquire))
        return;
    // Only the side effect of the query is wanted; the list it returns is dropped.
    QImageReader::supportedImageFormats();
    prepared_.store(true, std::memory_order_release);
}

DecodeResult QtImageLoader::Load(std::span<const uint8_t> bytes, std::string_view extension)
{
    if (std::this_thread::get_id() == owner_)
        Prepare();
    else if (!prepared_.load(std::memory_order_acquire))
        return DecodeResult::Fail("Qt's image plugins were not loaded before this worker started");
    // fromRawData wraps the caller's bytes without copying them, so they must stay alive while the
    // reader uses them, which they do until Load returns.
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);

    // The extension chooses the plugin, as it chooses our own decoders.
    QByteArray format = QByteArray(extension.data(), qsizetype(extension.size())).toLower();
    // ".TIF" becomes "tif"; an extension given without a dot is used as it stands.
    if (format.startsWith('.'))
        format.remove(0, 1);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    // This reads only the header. An invalid size (unknown before decoding) skips this check and
    // leaves it to the one after the read.
    const QSize size = reader.size();
    if (size.isValid() && !FitsPixelLimit(size.width(), size.height()))
        return DecodeResult::Fail("picture of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                  " exceeds the picture size limit");
    // Qt's own cap (256 MB by default) would refuse pictures our limit allows.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);

    QImage image;
    if (!reader.read(&image))
        return DecodeResult::Fail("picture could not be read: " + reader.errorString().toStdString());
    // The header may report no size, or one that differs from what actually decodes.
    if (!FitsPixelLimit(image.width(), image.height()))
        return DecodeResult::Fail("picture exceeds the picture size limit");
    // Straight-alpha, four bytes per pixel, as the loader promises; premultiplied or paletted
    // sources are converted here.
    image.convertTo(QImage::Format_ARGB32);

    DecodedPicture decoded;
    decoded.Picture.SetSize(image.width(), image.height());
    // Copied row by row because each bitmap keeps its own scan-line stride; width × 4 bytes is
    // exactly one row of pixels.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(decoded.Picture.ScanLine(y), image.constScanLine(y), size_t(image.width()) * 4);
    return DecodeResult::Ok(std::move(decoded));
}

}  // namespace ss
