#include "event.h"

namespace randomuse {
namespace {

const char *folderName(int folder)
{
    switch (folder) {
    case programMedia:
        return "the program's media folder";
    case spareMedia:
        return "the spare media folder";
    default:
        return "the empty folder";
    }
}

}

QString mediaFileName(int file)
{
    if (file < 4)
        return QStringLiteral("pirrow%1.bmp").arg(file);
    if (file < 17)
        return QStringLiteral("lundek%1.bmp").arg(file - 4);
    return file == 17 ? QStringLiteral("pirrow.wav") : QStringLiteral("lundek.wav");
}

QString describe(const Event &event)
{
    switch (event.kind) {
    case Event::start:
        return QStringLiteral("start the program, its folder list at %1")
            .arg(folderName(event.folder));
    case Event::click:
        return QStringLiteral("click the picture");
    case Event::tick:
        return QStringLiteral("Timer1 ticks");
    case Event::showPirrow:
        return QStringLiteral("Ctrl+P");
    case Event::showLundek:
        return QStringLiteral("Ctrl+L");
    case Event::about:
        return QStringLiteral("Ctrl+A");
    case Event::done:
        return QStringLiteral("Done in the about window");
    case Event::choose:
        return QStringLiteral("choose %1 in the folder list").arg(folderName(event.folder));
    case Event::ok:
        return QStringLiteral("OK in the folder dialog");
    case Event::setFile: {
        const char *change = event.state == FileState::present ? "put back"
            : event.state == FileState::missing                ? "remove"
                                                               : "damage";
        return QStringLiteral("%1 %2 in %3")
            .arg(QLatin1String(change), mediaFileName(event.file),
                 QLatin1String(folderName(event.folder)));
    }
    }
    return QString();
}

}
