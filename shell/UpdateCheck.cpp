/*
 * Splits the update reply into fields and orders two versions by their numeric parts. Input that
 * does not fit raises no error: a reply with a single field gives nothing, and a malformed
 * checksum is left empty.
 */
#include "shell/UpdateCheck.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kSeparator = QStringLiteral("]spt[");

std::optional<QList<qulonglong>> versionParts(const QString& text) {
    // At most nine digits a part, so toULongLong below cannot overflow.
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    const QString trimmed = text.trimmed();
    if (!form.match(trimmed).hasMatch()) return std::nullopt;
    QList<qulonglong> parts;
    for (const QString& part : trimmed.split(QLatin1Char('.')))
        parts << part.toULongLong();
    return parts;
}

} // namespace

std::optional<UpdateReply> ParseUpdateReply(const QString& reply) {
    const QStringList fields = reply.split(kSeparator);
    if (fields.size() < 2) return std::nullopt;
    UpdateReply parsed;
    parsed.sNewVersion = fields.at(0);
    parsed.sDownloadURL = fields.at(1);
    static const QRegularExpression sha(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString hash = fields.value(2).trimmed();
    if (sha.match(hash).hasMatch()) parsed.sha256 = hash.toLower();
    return parsed;
}

VersionOrder CompareVersion(const QString& offered, const QString& current) {
    const auto a = versionParts(offered);
    const auto b = versionParts(current);
    // An unreadable current version gives Older too, whatever is offered.
    if (!a || !b) return VersionOrder::Older;
    for (qsizetype i = 0; i < qMax(a->size(), b->size()); ++i) {
        // Past the end of the shorter list value() gives 0: 13 against 13.1 compares 13 with 13,
        // then 0 with 1, and is Older.
        const qulonglong x = a->value(i), y = b->value(i);
        if (x != y) return x > y ? VersionOrder::Newer : VersionOrder::Older;
    }
    return VersionOrder::Equal;
}
