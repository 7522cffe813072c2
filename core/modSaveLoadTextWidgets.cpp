// The list files of modSaveLoadText read into and written from list boxes;
// the files themselves are handled in modSaveLoadText.cpp.
#include "core/modSaveLoadText.h"

#include "platform/Cp1252.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>

namespace modSaveLoadText {

bool SaveList(const QString& path, const QListWidget* list) {
    QStringList items;
    // A null list counts as an empty one, so the file is still rewritten, with no items.
    if (list)
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
    return SaveList(path, items);
}

void LoadList(const QString& path, QListWidget* list) {
    if (!list) return;
    list->addItems(LoadList(path));
}

void LoadComboFromFile(const QString& path, QComboBox* combo) {
    combo->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    // Splits at line ends only, unlike LoadList, so commas and quotes in an entry stay as typed.
    QStringList lines = Cp1252::decode(f.readAll()).split(QLatin1Char('\n'));
    // The final line end leaves an empty last piece: "a\r\nb\r\n" splits into three. Only that one
    // goes, so blank lines before it remain as entries.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        combo->addItem(line);
    }
}

bool AppendComboTextToFile(const QString& path, const QComboBox* combo) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray line = Cp1252::encode(combo->currentText()) + "\r\n";
    return f.write(line) == line.size();
}

} // namespace modSaveLoadText
