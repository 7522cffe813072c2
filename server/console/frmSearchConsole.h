#pragma once
// The Find window: finds a text in the console or the in-game chat of the
// active server window. One window for the whole program, modeless, a tool
// window that stays above the main window; every search goes on after the
// previous hit, and after a miss the next one starts again at the top. It
// keeps the focus: Enter finds the next hit, Escape closes it.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace modConsole {

// False for the letters A-Z and a-z and for "_"; true for every other
// character (digits, blanks, punctuation, line ends, accented letters).
bool IsSeparatorChar(QChar c);

// The next occurrence of what in text at or after from (0-based) that is
// accepted, or -1. With wholeWord an occurrence counts only between
// separators (or the ends of the text); *onlyPartWords (when given) tells
// whether occurrences were passed over for that reason.
qsizetype FindNext(const QString& text, qsizetype from, const QString& what, bool matchCase, bool wholeWord,
                   bool* onlyPartWords = nullptr);

// Finds from the 1-based position start on and selects the hit in the box,
// which shows it without taking the focus. Returns the 1-based position just after the hit, or 0
// when nothing was found; when occurrences stood only inside words it says
// so in a box.
qsizetype FindNextInTextBox(QPlainTextEdit* box, qsizetype start, const QString& what, bool matchCase,
                            bool wholeWord);

} // namespace modConsole

class frmSearchConsole : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchConsole(QWidget* parent = nullptr);
    ~frmSearchConsole() override;

    // Shows the program's Find window (making it when none is open) as a
    // tool window of parent, or else of the active server window's main
    // window; sets what it searches and puts the focus into the search field.
    static frmSearchConsole* Open(const QString& whereToSearch, QWidget* parent = nullptr);
    // The open Find window, or nullptr.
    static frmSearchConsole* instance();

    // "Console" or "IngameChat" of the active server window; anything else
    // searches nothing.
    QString WhereToSearch;
    // 1-based position just after the last hit; 0 when the next search
    // starts at the top.
    qsizetype LastPosition = 0;

    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox *ckMatch = nullptr, *ckWhole = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdCancel = nullptr;

    void cmdSearch_Click();

private:
    QPlainTextEdit* target() const;
};
