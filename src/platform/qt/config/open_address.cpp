#include "platform/qt/config/open_address.h"

#include "platform/qt/config/window_text.h"

#include <QDesktopServices>
#include <QUrl>

namespace ss {

void OpenWebAddress(const std::optional<std::string>& address)
{
    if (!address)
        return;
    const QUrl url(FromPackageText(*address), QUrl::TolerantMode);
    // The address was vetted as text; what the URL parser makes of it must still be a web page.
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

}  // namespace ss
