// The map picture lookup of MapCommands.h: it reads pictures, so it lives
// with the windows.
#include "core/Games.h"
#include "dialogs/maps/MapCommands.h"
#include "platform/FileStamp.h"
#include "platform/ImageLists.h"
#include "server/connection/replies/ServerStatus.h"

#include <QHash>
#include <QPixmap>

namespace MapDialogs {

namespace {

// An imported picture, read from its file again only when the file has
// changed (the overview asks for the same map every two seconds); a null
// picture when there is none or it is no picture.
QPixmap importedPicture(const QString& file) {
    struct Loaded {
        FileStamp stamp;
        QPixmap picture;
    };
    // Kept to the end of the process: pixmaps must not outlive the application object.
    static auto* loaded = new QHash<QString, Loaded>;
    const FileStamp stamp = FileStamp::Of(file);
    if (!stamp.exists) {
        loaded->remove(file);
        return {};
    }
    auto it = loaded->find(file);
    if (it == loaded->end() || !(it->stamp == stamp)) {
        if (loaded->size() >= 64) loaded->clear();
        QPixmap picture;
        if (!picture.load(file)) picture = QPixmap();
        it = loaded->insert(file, {stamp, picture});
    }
    return it->picture;
}

} // namespace

QString MapPicture(const QString& gameCode, const QString& map, QPixmap& picture) {
    // The admin imported a picture on purpose: it comes before a built-in one.
    if (const QString file = CustomPicturePath(gameCode, map); !file.isEmpty()) {
        picture = importedPicture(file);
        if (!picture.isNull()) return file;
    }
    const char* suffix = Games::ByCode(gameCode).mapPictureSuffix;
    // A map name goes into a picture key only when it is a plain name: the
    // server chooses it.
    if (suffix && ServerStatus::IsPlainMapName(map)) {
        const QString key = map + QLatin1String(suffix);
        picture = ImageLists::Main(key);
        if (!picture.isNull()) return key;
    }
    const QString none = QStringLiteral("NOMAPPIC");
    picture = ImageLists::Main(none);
    return none;
}

} // namespace MapDialogs
