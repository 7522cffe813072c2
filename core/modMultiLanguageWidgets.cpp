// The language texts put on a window's controls; the texts themselves are
// read in modMultiLanguage.cpp.
#include "core/modMultiLanguage.h"

#include "core/modINIFile.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace modMultiLanguage {

void ApplyLanguage(QWidget* form) {
    if (!form) return;
    const QString file = LanguageFile();
    if (file.isEmpty()) return;
    const QString section = form->objectName();
    auto read = [&](const QString& key) { return modINIFile::ReadIniValue(file, section, key, ""); };

    // A new caption can delete objects of the control it is set on (a
    // rich-text label drops its text document and link handling), so every
    // control is held by a guard and one that went is passed over.
    QList<QPointer<QObject>> controls;
    for (QObject* obj : form->findChildren<QObject*>())
        controls << obj;
    for (const QPointer<QObject>& guarded : controls) {
        QObject* obj = guarded.data();
        if (!obj) continue;
        const QString name = obj->objectName();
        // Qt's own inner widgets (a tab widget's bar and the like) are named qt_*.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || obj->property("langKeep").toBool())
            continue;
        if (auto* label = qobject_cast<QLabel*>(obj)) {
            // A caption from the file is text; only a label the program
            // made for its own markup keeps reading markup.
            if (label->textFormat() != Qt::RichText) label->setTextFormat(Qt::PlainText);
            label->setText(ReplacePlaceholders(read(name)));
        } else if (auto* button = qobject_cast<QPushButton*>(obj)) {
            button->setText(read(name));
        } else if (auto* group = qobject_cast<QGroupBox*>(obj)) {
            group->setTitle(read(name));
        } else if (auto* menu = qobject_cast<QMenu*>(obj)) {
            menu->setTitle(read(name));
        } else if (auto* action = qobject_cast<QAction*>(obj)) {
            action->setText(read(name));
        } else if (auto* check = qobject_cast<QCheckBox*>(obj)) {
            check->setText(read(name));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(obj)) {
            for (int i = 0; i <= 10 && i < tabs->count(); ++i)
                tabs->setTabText(i, read(name + QString::number(i)));
        } else if (auto* bar = qobject_cast<QTabBar*>(obj)) {
            for (int i = 0; i <= 10 && i < bar->count(); ++i)
                bar->setTabText(i, read(name + QString::number(i)));
        }
    }
}

void KeepTexts(QWidget* form) {
    for (QObject* control : form->findChildren<QObject*>())
        control->setProperty("langKeep", true);
}

} // namespace modMultiLanguage
