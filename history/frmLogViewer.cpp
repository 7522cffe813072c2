/*
 * Builds a modeless window that shows one text log, read-only and unwrapped, and lets the user
 * open another from its File menu. The Kind given to the constructor supplies the names, captions,
 * file filter, start folder and first size, so both viewers run the same code. ShowLog and
 * mnuOpen_Click both load a file and pass its text to ShowText, which replaces the whole content.
 * The window deletes itself when closed, so a caller must not use its pointer after that.
 */
#include "history/frmLogViewer.h"

#include "core/Twips.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "history/RtfText.h"
#include "platform/App.h"
#include "platform/Prompt.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

using modFormControls::Named;

const frmLogViewer::Kind frmLogViewer::StatusLogs{.name = "frmLogViewer",
                                                  .caption = "CoD Vantor Quorvane",
                                                  .openCaption = "Open log",
                                                  .filter = "Log Files (*.log)",
                                                  .folder = "Logs/Status/",
                                                  .width = 15195,
                                                  .height = 7860};
const frmLogViewer::Kind frmLogViewer::ChatLogs{.name = "frmLogChatViewer",
                                                .caption = "CoD Vantor Mirevane",
                                                .openCaption = "Open Chatlog",
                                                .filter = "Log Files (*.txt)",
                                                .folder = "Logs/IngameChat/",
                                                .width = 7845,
                                                .height = 6045};

namespace {

// The AM or PM mark of the current time; empty on a 24-hour clock.
QString dayHalf() {
    const QLocale locale;
    // Qt writes the mark as "ap" or "AP" in a time format, so "h:mm AP" goes on to a mark while
    // "HH:mm" gives an empty string.
    if (!locale.timeFormat(QLocale::ShortFormat).contains(QLatin1String("ap"), Qt::CaseInsensitive))
        return {};
    // Hours 0 to 11 take the AM text and 12 to 23 the PM text, so noon is PM.
    return QTime::currentTime().hour() < 12 ? locale.amText() : locale.pmText();
}

} // namespace

// kind_ keeps a reference, not a copy: the Kind must outlive the window, as the two static
// constants do.
frmLogViewer::frmLogViewer(const Kind& kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setObjectName(QLatin1String(kind.name));
    setWindowTitle(QLatin1String(kind.caption));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);

    menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuOpen = mnuFile->addAction(QLatin1String(kind.openCaption));
    mnuOpen->setObjectName(QStringLiteral("mnuOpen"));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuOpen, &QAction::triggered, this, &frmLogViewer::mnuOpen_Click);
    // Unloads the window: the next showing starts empty.
    connect(mnuExit, &QAction::triggered, this, &QDialog::close);
    setAttribute(Qt::WA_DeleteOnClose);

    rtb1 = Named(new QPlainTextEdit, "rtb1");
    rtb1->setReadOnly(true);
    rtb1->setLineWrapMode(QPlainTextEdit::NoWrap);
    sb1 = Named(new QStatusBar, "sb1");
    sb1->setSizeGripEnabled(true);
    sb1Panel1 = new QLabel;
    sb1Panel1->setObjectName(QStringLiteral("sb1Panel1"));
    sb1Panel1->setTextFormat(Qt::PlainText);
    sb1Panel2 = new QLabel(dayHalf());
    sb1Panel2->setObjectName(QStringLiteral("sb1Panel2"));
    sb1->addWidget(sb1Panel1, 1);
    sb1->addPermanentWidget(sb1Panel2);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A QDialog has no place of its own for a menu bar; the layout keeps this one above the text.
    v->setMenuBar(menuBar);
    v->addWidget(rtb1, 1);
    v->addWidget(sb1);
    resize(Twips::Pixels(kind.width), Twips::Pixels(kind.height));
    modMultiLanguage::ApplyLanguage(this);
}

QString frmLogViewer::Folder() const {
    return App::File(QLatin1String(kind_.folder));
}

void frmLogViewer::mnuOpen_Click() {
    // The dialog is handed the entry's present text, not kind_.openCaption, so it follows a
    // wording changed after construction.
    const QString file = Prompt::OpenFile(mnuOpen->text(), Folder(), QLatin1String(kind_.filter));
    // A cancelled dialog leaves the text as it is.
    if (file.isEmpty()) return;
    ShowText(modSaveLoadText::LoadText(file));
}

void frmLogViewer::ShowText(const QString& text) {
    // The test is on the text itself, not on a file's extension, so a plain log is shown
    // untouched.
    rtb1->setPlainText(RtfText::IsRtf(text) ? RtfText::PlainText(text) : text);
}

void frmLogViewer::ShowLog(const QString& name, const QString& file) {
    sb1Panel1->setText(name);
    ShowText(modSaveLoadText::LoadText(file));
}
