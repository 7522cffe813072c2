/*
 * Draws small labelled pictures on demand and keeps them for reuse. Each public function checks
 * its key or number first and returns a null pixmap for an unknown one, so only known keys reach
 * the cache. The cache is one table shared by all four functions, and a prefix such as "icon/" or
 * "main/" keeps their keys apart. On a miss it calls the drawing function it was given, which for
 * most pictures ends in badge at 32, 20 or 16 pixels.
 */
#include "platform/ImageLists.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace ImageLists {

namespace {

QPixmap badge(const QColor& fill, const QString& text, int size = 32) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The one-pixel inset leaves room for the outline, which is centred on the path and would
    // otherwise be clipped at the pixmap's edge. The corner radius grows with the size: 6.4 at 32
    // pixels, 4 at 20.
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.fillPath(path, fill);
    p.setPen(fill.darker(150));
    p.drawPath(path);
    QFont f(QStringLiteral("Sans"));
    f.setBold(true);
    // Three letters need a smaller font to fit: at 32 pixels "WaW" is drawn 10 pixels high, "UO"
    // 16.
    f.setPixelSize(text.size() > 2 ? size / 3 : size / 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pm;
}

QPixmap dot(const QColor& fill, const QString& text) {
    return badge(fill, text, 20);
}

// Each picture is drawn once and then handed out as the same pixmap, as an
// image list holds its images: a control given the picture it already shows
// can tell so and need not be repainted.
QPixmap cached(const QString& key, const std::function<QPixmap()>& draw) {
    // Kept to the end of the process: pixmaps must not outlive the application object.
    static auto* pictures = new QHash<QString, QPixmap>;
    // The pixmap is returned by value but shares its data with the stored one, so repeated
    // requests give equal cache keys. That is what lets a control recognise the picture it already
    // shows.
    auto it = pictures->constFind(key);
    if (it == pictures->constEnd()) it = pictures->insert(key, draw());
    return *it;
}

} // namespace

QPixmap Icon(const QString& key) {
    static const QHash<QString, QPair<QColor, QString>> icons{
        {"COD", {QColor(0x5a, 0x6b, 0x3b), "1"}},     {"CODUO", {QColor(0x7a, 0x5b, 0x2b), "UO"}},
        {"COD2", {QColor(0x6b, 0x4a, 0x2a), "2"}},    {"COD4", {QColor(0x2e, 0x5c, 0x2e), "4"}},
        {"COD5", {QColor(0x8b, 0x1a, 0x1a), "WaW"}},  {"COD6", {QColor(0x33, 0x44, 0x55), "MW2"}},
        {"COD7", {QColor(0xd0, 0x6a, 0x10), "BO"}},   {"NOTCONNECTED", {QColor(0x88, 0x88, 0x88), "-"}},
        {"PROGRAM", {QColor(0x1f, 0x4e, 0x8c), "VN"}}};
    // Case is ignored here, unlike in Main and Overview. The cache key below uses the table's
    // spelling, so "cod2" and "COD2" share one picture.
    const auto it = icons.constFind(key.toUpper());
    if (it == icons.constEnd()) return {};
    // Capturing the iterator by reference is fine because cached calls the function before it
    // returns and never stores it.
    return cached(QStringLiteral("icon/") + it.key(), [&it] { return badge(it->first, it->second); });
}

QPixmap Main(const QString& key) {
    if (key != QLatin1String("NOMAPPIC")) return {};
    return cached(QStringLiteral("main/NOMAPPIC"), [] {
        QPixmap pm(192, 96);
        pm.fill(QColor(0x30, 0x30, 0x30));
        QPainter p(&pm);
        p.setPen(QColor(0xa0, 0xa0, 0xa0));
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("No map picture"));
        return pm;
    });
}

QPixmap Overview(const QString& key) {
    static const QHash<QString, QPair<QColor, QString>> states{
        {"imgSO_Type_Pub", {QColor(0x2e, 0x7d, 0x32), "P"}},
        {"imgSO_Type_Pvt", {QColor(0xc6, 0x28, 0x28), "L"}},
        {"imgSO_Type_Pub_Blank", {QColor(0xb0, 0xb0, 0xb0), "P"}},
        {"imgSO_AV_True", {QColor(0x2e, 0x7d, 0x32), "PB"}},
        {"imgSO_AV_False", {QColor(0xb0, 0xb0, 0xb0), "PB"}},
        {"imgSO_Mods_True", {QColor(0x15, 0x65, 0xc0), "M"}},
        {"imgSO_Mods_False", {QColor(0xb0, 0xb0, 0xb0), "M"}},
        {"imgSO_Pure_True", {QColor(0x2e, 0x7d, 0x32), "Pu"}},
        {"imgSO_Pure_False", {QColor(0xb0, 0xb0, 0xb0), "Pu"}}};
    const auto it = states.constFind(key);
    if (it == states.constEnd()) return {};
    return cached(QStringLiteral("overview/") + key, [&it] { return dot(it->first, it->second); });
}

QPixmap LogKind(int kind) {
    static const QPair<QColor, const char*> kinds[] = {
        {QColor(0x40, 0x00, 0x00), "i"}, {QColor(0x80, 0x00, 0x80), "K"}, {QColor(0x00, 0x00, 0x80), "P"},
        {QColor(0x80, 0x80, 0x00), "W"}, {QColor(0x44, 0x44, 0x44), "C"}, {QColor(0x00, 0x80, 0x00), "+"},
        {QColor(0xd0, 0x00, 0x00), "-"}, {QColor(0x40, 0x40, 0x00), "T"}};
    // The numbers start at 1 and the table at 0, so kind 8 reads kinds[7]. The upper bound must
    // change together with the table's length.
    if (kind < 1 || kind > 8) return {};
    const auto& k = kinds[kind - 1];
    return cached(QStringLiteral("logkind/") + QString::number(kind),
                  [&k] { return badge(k.first, QLatin1String(k.second), 16); });
}

} // namespace ImageLists
