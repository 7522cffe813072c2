/*
 * Finds text in a server window's console or chat box and selects each hit in turn, through a
 * small non-modal window of which one at most is kept. A search click picks the text box from the
 * active server window, searches on from the position kept since the last click, and stores the
 * position just past the hit. That position counts from 1, and 0 means nothing was found, so the
 * next click begins again at the top. The matching itself works on a plain string and needs no
 * window.
 */
#include "server/console/frmSearchConsole.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace modConsole {

// Only ASCII letters and "_" belong to a word. Digits separate, so a whole-word search for "map"
// hits in "map2" but not in "map_a"; accented letters separate too.
bool IsSeparatorChar(QChar c) {
    const char16_t u = c.unicode();
    return !((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_');
}

// Returns the 0-based index of the first hit at or after from, or -1. The onlyPartWords flag
// matters only with -1: it may also be true when a whole word turned up after a rejected hit.
qsizetype FindNext(const QString& text, qsizetype from, const QString& what, bool matchCase, bool wholeWord,
                   bool* onlyPartWords) {
    if (onlyPartWords) *onlyPartWords = false;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A rejected hit moves the search on by one character, not by the length of the text, so
    // overlapping occurrences are tried too. Whole word "map" in "mapper map": the hit at 0 is
    // followed by "p" and rejected, the search resumes at 1 and returns 7.
    for (qsizetype at = from; at >= 0 && at <= text.size(); ++at) {
        at = text.indexOf(what, at, cs);
        if (at < 0) break;
        if (!wholeWord) return at;
        const qsizetype end = at + what.size();
        const bool startsWord = at == 0 || IsSeparatorChar(text.at(at - 1));
        const bool endsWord = end >= text.size() || IsSeparatorChar(text.at(end));
        if (startsWord && endsWord) return at;
        // Part of a longer word: a later occurrence may stand alone.
        if (onlyPartWords) *onlyPartWords = true;
    }
    return -1;
}

// Takes and returns positions counted from 1. For "map" in "map map", start 1 selects index 0 and
// returns 4; start 4 selects index 4 and returns 8; start 8 finds nothing and returns 0.
qsizetype FindNextInTextBox(QPlainTextEdit* box, qsizetype start, const QString& what, bool matchCase,
                            bool wholeWord) {
    if (!box || start < 1) return 0;
    bool onlyPartWords = false;
    const QString text = box->toPlainText();
    const qsizetype at = FindNext(text, start - 1, what, matchCase, wholeWord, &onlyPartWords);
    if (at < 0) {
        if (onlyPartWords)
            Prompt::MsgBox(QStringLiteral("The text you are looking for can not be found."),
                           Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("No results"));
        return 0;
    }
    // The hit shows as selected while the focus stays in the Find window.
    QPalette palette = box->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    box->setPalette(palette);
    QTextCursor cursor(box->document());
    // The first call sets the anchor and the second drags the caret to the end of the hit, which
    // makes the selection.
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + what.size()), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    return at + 1 + what.size();
}

} // namespace modConsole

namespace {
// Turns null by itself when the window is destroyed, so a closed window never leaves a dangling
// pointer here.
QPointer<frmSearchConsole> g_search;
}

frmSearchConsole::frmSearchConsole(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSearchConsole");
    setWindowTitle(QStringLiteral("Search..."));
    // Closing destroys the window, with its options and search position; the next Open builds a
    // fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A tool window stays above its main window, and only above it.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);

    lblSearch = new QLabel(QStringLiteral("Search for:"));
    lblSearch->setObjectName("lblSearch");
    txtSearch = new QLineEdit;
    txtSearch->setObjectName("txtSearch");
    ckMatch = new QCheckBox(QStringLiteral("Match case"));
    ckMatch->setObjectName("ckMatch");
    ckWhole = new QCheckBox(QStringLiteral("Whole word"));
    ckWhole->setObjectName("ckWhole");
    cmdSearch = new QPushButton(QStringLiteral("Search"));
    cmdSearch->setObjectName("cmdSearch");
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName("cmdCancel");
    // Enter belongs to the search field, not to a default button.
    for (QPushButton* b : {cmdSearch, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* g = new QGridLayout(this);
    g->addWidget(lblSearch, 0, 0);
    g->addWidget(txtSearch, 0, 1, 1, 2);
    g->addWidget(cmdSearch, 0, 3);
    g->addWidget(ckMatch, 1, 1);
    g->addWidget(ckWhole, 1, 2);
    g->addWidget(cmdCancel, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    txtSearch->setMinimumWidth(180);

    // The Search button is there for a text to search.
    cmdSearch->setEnabled(false);
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch->setEnabled(!text.isEmpty()); });
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmSearchConsole::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearchConsole::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    modMultiLanguage::ApplyLanguage(this);
}

frmSearchConsole::~frmSearchConsole() = default;

frmSearchConsole* frmSearchConsole::instance() {
    return g_search;
}

// A window already open is reused with its parent and search position; only the place to search
// changes.
frmSearchConsole* frmSearchConsole::Open(const QString& whereToSearch, QWidget* parent) {
    if (!g_search) {
        if (!parent) parent = ServerWindows::Active().Widget();
        g_search = new frmSearchConsole(parent ? parent->window() : nullptr);
    }
    frmSearchConsole* w = g_search;
    w->WhereToSearch = whereToSearch;
    w->show();
    w->raise();
    w->activateWindow();
    w->txtSearch->setFocus();
    return w;
}

// Looked up at each click, so the search follows whichever server window is active then. Null when
// none is active or the place has another name.
QPlainTextEdit* frmSearchConsole::target() const {
    const WindowContext* active = ServerWindows::Active().Context();
    if (!active) return nullptr;
    if (WhereToSearch == QLatin1String("Console")) return active->Features().txtConsole;
    if (WhereToSearch == QLatin1String("IngameChat")) return active->Features().txtIngameChat;
    return nullptr;
}

void frmSearchConsole::cmdSearch_Click() {
    const bool matchCase = ckMatch->isChecked();
    const bool wholeWord = ckWhole->isChecked();
    const QString what = txtSearch->text();
    // The window may be destroyed while a message box is up, so members are touched after one only
    // if this pointer still holds.
    QPointer<frmSearchConsole> self(this);
    if (QPlainTextEdit* box = target())
        LastPosition = modConsole::FindNextInTextBox(box, LastPosition > 0 ? LastPosition : 1, what,
                                                     matchCase, wholeWord);
    if (!self) return;
    if (LastPosition == 0) {
        const Prompt::OwnerScope owner(this);
        Prompt::MsgBox(QStringLiteral("Could not find ''") + what + QStringLiteral("''."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, App::ProductName);
        if (!self) return;
        activateWindow();
    }
    // A click on Search leaves the focus on the field: Enter goes on from here.
    txtSearch->setFocus();
}
