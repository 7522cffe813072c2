/*
 * Saves a dialog's controls to an INI section and puts them back later. Both directions first
 * reduce the widget list to named controls of four kinds, and the control's name serves as the
 * key. Saving asks first, restricts the file to its owner, then writes key by key until one write
 * fails. Loading first checks that at least one key exists, then changes just the controls whose
 * stored value is usable and differs. Radio buttons sharing a name are handled as one group,
 * through an extra index key.
 */
#include "dialogs/engine/modSaveLoadForms.h"

#include "core/modEncrypt.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "platform/Prompt.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace modSaveLoadForms {

namespace {

enum class Kind { Edit, Check, Radio, Push };

// The kind is settled once by qobject_cast in controlsOf, which is what makes the later
// static_casts on the widget valid.
struct Control {
    QWidget* widget;
    Kind kind;
    QString name;
};

// The controls a preset keeps, in the dialog's order.
QList<Control> controlsOf(const Controls& controls) {
    QList<Control> list;
    for (QWidget* w : controls) {
        if (!w) continue;
        const QString name = w->objectName();
        // A control without a name would have no key, and the qt_ prefix marks children that Qt
        // creates inside its own widgets.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QWidget* p = e->parentWidget();
            // The line edit inside a combo box or spin box belongs to that widget, so it is not
            // kept as a text box of its own.
            if (!qobject_cast<const QComboBox*>(p) && !qobject_cast<const QAbstractSpinBox*>(p))
                list.append({w, Kind::Edit, name});
        } else if (qobject_cast<QCheckBox*>(w)) {
            list.append({w, Kind::Check, name});
        } else if (qobject_cast<QRadioButton*>(w)) {
            list.append({w, Kind::Radio, name});
        } else if (qobject_cast<QPushButton*>(w)) {
            list.append({w, Kind::Push, name});
        }
    }
    return list;
}

// Every echo mode but Normal counts as masked. Saving and loading both ask this, so a box must
// have the same masking at both times, or scrambled text would be shown as it stands.
bool masked(const QLineEdit* e) {
    return e->echoMode() != QLineEdit::Normal;
}

// The settings file drops blanks around a value and a pair of quotes around
// it: such a text is stored in quotes, so that it comes back whole.
QString storedText(const QString& text) {
    // A text of two blanks and "hi" is stored with quotes around it, and 'a' becomes "'a'". A lone
    // quote character is shorter than two and goes out unchanged.
    const bool needsQuotes =
        text != text.trimmed() || (text.size() >= 2 && ((text.startsWith('"') && text.endsWith('"')) ||
                                                        (text.startsWith('\'') && text.endsWith('\''))));
    return needsQuotes ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

// The radio buttons of a group: those of one name, in control order.
QList<QRadioButton*> groupOf(const QList<Control>& controls, const QString& name) {
    QList<QRadioButton*> group;
    for (const Control& c : controls)
        if (c.kind == Kind::Radio && c.name == name) group.append(static_cast<QRadioButton*>(c.widget));
    return group;
}

// The position in the group, not in the dialog; -1 when no button is checked.
int selectedIndex(const QList<QRadioButton*>& group) {
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked()) return i;
    return -1;
}

// Leaves just the button at index checked; -1 matches no position and so clears the whole group.
void select(const QList<QRadioButton*>& group, int index) {
    for (int i = 0; i < group.size(); ++i) {
        QRadioButton* r = group[i];
        // An exclusive group does not let its checked button go by itself.
        const bool exclusive = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(i == index);
        r->setAutoExclusive(exclusive);
    }
}

// The stored value, or nothing when the key is missing.
std::optional<QString> stored(const QString& file, const QString& section, const QString& key) {
    // Two reads with different defaults tell a missing key from a value that equals a default. A
    // stored "a" fails the first test but comes back as "a" from the second read, while a missing
    // key returns "a" and then "b".
    const QString a = modINIFile::ReadIniValue(file, section, key, QStringLiteral("a"));
    if (a != QLatin1String("a")) return a;
    const QString b = modINIFile::ReadIniValue(file, section, key, QStringLiteral("b"));
    if (b != QLatin1String("b")) return b;
    return std::nullopt;
}

// Anything but the two words, in whatever case, counts as no value, so the caller leaves its
// control alone.
std::optional<bool> trueFalse(const std::optional<QString>& v) {
    if (!v) return std::nullopt;
    if (v->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (v->compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

// The file holds passwords: only its owner may read it.
bool ownerOnly(const QString& file) {
    QFile f(file);
    if (!f.exists()) {
        // Opening for writing truncates, so it happens just when there is no file yet. The folder
        // has to exist already; it is not created here.
        if (!QFileInfo(QFileInfo(file).absolutePath()).isDir()) return false;
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.close();
    }
    // Set again on each save, and before the first value is written, so that no password goes into
    // a file with wider permissions.
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QString PresetFile(const QString& profileFolder) {
    if (profileFolder.isEmpty()) return {};
    return profileFolder + QStringLiteral("/FormData/FormData.ini");
}

// False means either that the admin declined, which shows no further box, or that writing failed,
// which does.
bool SaveFormState(const QString& dialog, const Controls& dialogControls, const QString& profileFolder) {
    const QString question =
        modMultiLanguage::Text("General", "AreYouSureSave", "Are you sure you want to save?");
    // It writes over the preset saved before: No is the default.
    if (!Prompt::Confirm(question, QString(), Prompt::Icon::Warning)) return false;
    const QString file = PresetFile(profileFolder);
    const QString& section = dialog;
    bool written = !file.isEmpty() && ownerOnly(file);
    const QList<Control> controls = controlsOf(dialogControls);
    for (const Control& c : controls) {
        // The first failed write stops the rest; keys written before it keep their new values.
        if (!written) break;
        switch (c.kind) {
        case Kind::Edit: {
            auto* e = static_cast<QLineEdit*>(c.widget);
            const QString text = masked(e) ? modEncrypt::ScramblePassword(e->text()) : storedText(e->text());
            written = modINIFile::WriteIniValue(file, section, c.name, text);
            break;
        }
        case Kind::Check:
            written = modINIFile::WriteIniValue(file, section, c.name,
                                                static_cast<QCheckBox*>(c.widget)->isChecked() ? "1" : "0");
            break;
        case Kind::Radio:
            // All members write the same shared key, so the last one's state remains. With the
            // second of three buttons checked, the key ends as "False" and the Index key as 1,
            // which is what identifies the choice.
            written = modINIFile::WriteIniValue(
                          file, section, c.name,
                          static_cast<QRadioButton*>(c.widget)->isChecked() ? "True" : "False") &&
                      modINIFile::WriteIniValue(file, section, c.name + QStringLiteral("Index"),
                                                QString::number(selectedIndex(groupOf(controls, c.name))));
            break;
        case Kind::Push:
            written =
                modINIFile::WriteIniValue(file, section, c.name, c.widget->font().bold() ? "True" : "False");
            break;
        }
    }
    if (!written)
        Prompt::MsgBox(QStringLiteral("The preset could not be saved to ") + QDir::toNativeSeparators(file) +
                           QLatin1Char('.'),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical);
    return written;
}

Loaded LoadFormState(const QString& dialog, const Controls& dialogControls, const QString& profileFolder) {
    Loaded result;
    const QString file = PresetFile(profileFolder);
    const QString& section = dialog;
    const QList<Control> controls = controlsOf(dialogControls);
    // One stored key is enough to count as a preset, so a control added to the dialog later does
    // not hide an older one.
    for (const Control& c : controls)
        if (!file.isEmpty() && stored(file, section, c.name)) result.found = true;
    if (!result.found) {
        Prompt::MsgBox(QStringLiteral("No preset saved for this dialog."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information);
        return result;
    }
    QStringList groupsDone;
    for (const Control& c : controls) {
        const std::optional<QString> value = stored(file, section, c.name);
        switch (c.kind) {
        case Kind::Edit: {
            if (!value) break;
            auto* e = static_cast<QLineEdit*>(c.widget);
            const QString text = masked(e) ? modEncrypt::UnscramblePassword(*value) : *value;
            // An equal text is skipped, so that changed lists real differences only.
            if (text == e->text()) break;
            e->setText(text);
            result.changed.append(c.name);
            break;
        }
        case Kind::Check: {
            auto* box = static_cast<QCheckBox*>(c.widget);
            // Values other than exactly "0" or "1" leave the box as it is.
            if (!value || (*value != QLatin1String("0") && *value != QLatin1String("1"))) break;
            const bool on = *value == QLatin1String("1");
            if (on == box->isChecked()) break;
            box->setChecked(on);
            result.changed.append(c.name);
            break;
        }
        case Kind::Radio: {
            // The first member settles the whole group; the others would repeat the work and list
            // the name again.
            if (groupsDone.contains(c.name)) break;
            groupsDone.append(c.name);
            const QList<QRadioButton*> group = groupOf(controls, c.name);
            std::optional<int> index;
            bool ok = false;
            const std::optional<QString> saved = stored(file, section, c.name + QStringLiteral("Index"));
            const int n = saved ? saved->toInt(&ok) : 0;
            // For three buttons, -1 to 2 is accepted, -1 meaning none checked. A missing key
            // leaves ok false, and like 3 or a non-number it falls through to the shared key.
            if (ok && n >= -1 && n < group.size()) {
                index = n;
            } else if (const std::optional<bool> shared = trueFalse(value)) {
                // A preset that kept only the shared key holds the state of
                // the group's last member.
                index = *shared ? int(group.size()) - 1 : -1;
            }
            if (!index || *index == selectedIndex(group)) break;
            select(group, *index);
            result.changed.append(c.name);
            break;
        }
        case Kind::Push:
            // Just the weight of the font changes, and the button is not added to changed.
            if (const std::optional<bool> bold = trueFalse(value)) {
                QFont f = c.widget->font();
                f.setBold(*bold);
                c.widget->setFont(f);
            }
            break;
        }
    }
    return result;
}

} // namespace modSaveLoadForms
