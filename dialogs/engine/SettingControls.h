#pragma once
// The controls of a server-variable dialog, made from its rows: the pages
// (a tab control inside a page too), one control per setting row with its
// label and explanation, the preset bars, and the twin check boxes that
// mirror each other. It finds a control by name, reads the value a row's
// command carries, writes a value read from the server, and tells of every
// change the admin makes to a row that has a setting key. It sends nothing
// and queues nothing itself.
#include "dialogs/engine/ServerVariables.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class SettingControls : public QObject {
    Q_OBJECT
public:
    // Builds the descriptor's pages as tabs of tc1 (a page of another tab
    // control inside its host page) and their rows; the controls belong to
    // the pages, this object to parent.
    SettingControls(const ServerVariables::Descriptor& descriptor, QTabWidget* tc1,
                    QObject* parent = nullptr);

    // A control of the rows or a preset bar's button or bar, by name (a
    // radio group: its first option).
    QWidget* Control(const QString& name) const { return controls_.value(name); }
    // The options of a radio group, by index.
    QList<QRadioButton*> Options(const QString& name) const { return options_.value(name); }
    // A page, or a tab control, by name.
    QWidget* Page(const QString& name) const { return pages_.value(name); }
    QTabWidget* Tabs(const QString& name) const { return tabs_.value(name); }
    // Every control in the order made (a radio group's options one by one).
    const QList<QWidget*>& Order() const { return order_; }
    const QList<QPushButton*>& PresetButtons() const { return presetButtons_; }

    // The value of a row's control as its command reads it.
    ServerVariables::ControlValue ValueOf(const ServerVariables::Setting& row) const;
    // The text of a key's text box; nothing for a key of another control.
    std::optional<QString> TextOf(const QString& key) const;
    // While changed() is told: the text the key's box showed before this
    // change; nothing for a key of another control.
    std::optional<QString> TextBefore(const QString& key) const;
    // The value of a key's control as text, to tell whether it changed: a
    // text box's text, a check box's state, the option chosen, a slider's
    // position; nothing for a key without a control.
    std::optional<QString> ValueText(const QString& key) const;
    // While changed() is told: that value before this change (a check box
    // or an option as the admin pressed it; a slider is told before it moves).
    std::optional<QString> ValueBefore(const QString& key) const;

    // Whether a row's control takes a value printed by the server (a check
    // box 0 or 1, an option that exists, a position inside the slider's
    // range) ...
    bool Accepts(const ServerVariables::Retrieval& row, const QString& printed) const;
    // ... and puts it there (a check box's twin too). Nothing is queued by
    // what this writes: the owner decides what its change signals mean.
    void Assign(const ServerVariables::Retrieval& row, const QString& printed);
    // The check boxes of a variable (named in any case, as the server
    // reads it) take a value, twins too.
    void ShowVariable(const QString& variable, const QString& value);
    // Whether the dialog shows the control for the connected game: not
    // hidden and not on a hidden tab.
    bool Offered(const QWidget* control) const;

    // Whether a key's box holds what its command may carry: a number where
    // the row is a number box.
    bool HoldsNumber(const QString& key) const;
    // Turns a key's number box red until its text changes.
    void MarkNotNumber(const QString& key);
    // The caption a row's box is named by: its label and its page ("Score
    // limit (FFA)").
    QString CaptionOf(const ServerVariables::Setting& row) const;

signals:
    // The admin changed the control of a row with a setting key (a
    // text-change box: anyone changed its text).
    void changed(const QString& key);
    // The value of a keyed control changed, by the admin or the program
    // (after changed() where the admin's change is told before it lands).
    void valueChanged(const QString& key);
    // A preset bar's button was pressed.
    void presetPressed(const QString& button);

private:
    void buildPages();
    void addSetting(const ServerVariables::Setting& row);
    void wireChanges(const ServerVariables::Setting& row, QWidget* control);
    void addPresetBars(const QString& page, QGridLayout* grid);
    void linkTwins();
    // The text box of a key's row, or nullptr.
    QLineEdit* editOf(const QString& key) const;

    const ServerVariables::Descriptor& descriptor_;
    QTabWidget* tc1_;
    QHash<QString, QWidget*> controls_;
    QList<QWidget*> order_;
    QHash<QString, QList<QRadioButton*>> options_;
    QHash<QString, QWidget*> pages_;
    QHash<QString, QTabWidget*> tabs_;
    QHash<QWidget*, QWidget*> twins_;        // both ways
    QHash<const QLineEdit*, QString> shown_; // each keyed box's text, as of its last change told
    QHash<QString, QString> pressed_;        // a check box's or a group's value as the admin pressed it
    QList<QPushButton*> presetButtons_;
};
