/*
 * Lifts a ban by player name, either typed in or picked from a ban.txt fetched over FTP. Both ways
 * meet in unban(), which builds the command for the window's connection and leaves it to the
 * caller to start. The FTP way also asks a question first and takes the line out of the shown list
 * once the command went out. The fetch and the command both report back later, so their handlers
 * check what still exists before they touch the list.
 */
#include "punkbuster/frmDialogPlayerlistUnban.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/Prompt.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/PunkBusterCommand.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "punkbuster/RemoteFiles.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char* key, const char* english) {
    return modMultiLanguage::Text(QStringLiteral("frmDialogPlayerlistUnban"), QLatin1String(key),
                                  QLatin1String(english));
}

// Shared by both ways of unbanning, for an empty text field as well as for a list without a
// selected line.
void tellUnbanError() {
    Prompt::MsgBox(text("UnbanError", "Type or select a username to unban."), Prompt::Buttons::Ok,
                   Prompt::Icon::Critical, QStringLiteral("Unban"));
}

} // namespace

frmDialogPlayerlistUnban::frmDialogPlayerlistUnban(const ServerWindow& window, QWidget* parent)
    : QDialog(parent), window_(window) {
    using modFormControls::Named;
    using modFormControls::NamedLabel;
    using PunkBusterDialogs::Button;
    setObjectName(QStringLiteral("frmDialogPlayerlistUnban"));
    setWindowTitle(QStringLiteral("Playerlist Unban"));
    lblManualUnban = PunkBusterDialogs::Heading("lblManualUnban", "Manual Unban");
    txtManualUnban = Named(new QLineEdit, "txtManualUnban");
    cmdManualUnban = Button("cmdManualUnban", "Unban name");
    lblFTPUnban = PunkBusterDialogs::Heading("lblFTPUnban", "FTP Unban");
    lblFTPUnbanDescription =
        NamedLabel("lblFTPUnbanDescription", "You need FTP connection set up to use this feature.");
    lblFTPUnbanDescription->setWordWrap(true);
    cmdFTPGetBanlist = Button("cmdFTPGetBanlist", "Get Banlist");
    lstFTPUnban = Named(new QListWidget, "lstFTPUnban");
    cmdFTPUnban = Button("cmdFTPUnban", "Unban");
    cmdClose = Button("cmdClose", "Close");

    // The widgets were made without a parent; adding them to this layout, or to the rows nested in
    // it, makes the dialog their owner.
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblManualUnban);
    auto* manual = new QHBoxLayout;
    manual->addWidget(txtManualUnban, 1);
    manual->addWidget(cmdManualUnban);
    v->addLayout(manual);
    v->addSpacing(8);
    v->addWidget(lblFTPUnban);
    v->addWidget(lblFTPUnbanDescription);
    v->addWidget(cmdFTPGetBanlist, 0, Qt::AlignLeft);
    v->addWidget(lstFTPUnban, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdFTPUnban);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    v->addLayout(bottom);
    resize(380, 380);

    // Load.
    modMultiLanguage::ApplyLanguage(this);
    // Without a context the FTP settings keep their initial values, and the test below decides on
    // those.
    if (const WindowContext* window = window_.Context()) ftp_ = FtpTools::Read(window->ProfileFolder());
    // One filled setting is enough to enable the button; this does not test whether the settings
    // are complete.
    cmdFTPGetBanlist->setEnabled(!ftp_.ip.isEmpty() || !ftp_.port.isEmpty() || !ftp_.username.isEmpty() ||
                                 !ftp_.password.isEmpty() || !ftp_.logsDirectory.isEmpty());

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFTPGetBanlist, &QPushButton::clicked, this, &frmDialogPlayerlistUnban::cmdFTPGetBanlist_Click);
    connect(cmdFTPUnban, &QPushButton::clicked, this, &frmDialogPlayerlistUnban::cmdFTPUnban_Click);
    connect(cmdManualUnban, &QPushButton::clicked, this, &frmDialogPlayerlistUnban::cmdManualUnban_Click);
}

void frmDialogPlayerlistUnban::cmdFTPGetBanlist_Click() {
    // Emptied before the fetch, so that no line of the earlier list can be picked while the new
    // one is on its way.
    lstFTPUnban->clear();
    // The dialog may be closed before the text arrives; the guarded pointer is then null and the
    // text is dropped.
    const QPointer<frmDialogPlayerlistUnban> self(this);
    FtpFetch::FetchText(cmdFTPGetBanlist, ftp_, ftp_.logsDirectory + QStringLiteral("ban.txt"),
                        [self](const QString& text) {
                            if (!self) return;
                            self->txtBans = text;
                            self->lstFTPUnban->addItems(RemoteFiles::Lines(text));
                        });
}

void frmDialogPlayerlistUnban::cmdFTPUnban_Click() {
    const int row = lstFTPUnban->currentRow();
    const QListWidgetItem* item = row >= 0 ? lstFTPUnban->item(row) : nullptr;
    // The current row is -1 in an empty list, and a current item can be unselected, for example
    // after a Ctrl click. Both cases end in the error message.
    if (!item || !item->isSelected()) {
        tellUnbanError();
        return;
    }
    // Copies of the text and the row go into the handler below, not the item itself, which a new
    // fetch would delete.
    const QString line = item->text();
    const QString name = RemoteFiles::BanLineName(line);
    QString question = text("SureToUnban", "Are you sure you want to unban $username?");
    question.replace(QLatin1String("$username"), name);
    RconAction* action = unban(name, question);
    if (!action) return;
    // The line leaves the list once its unban went out, unless a fetch
    // replaced the list meanwhile.
    connect(action, &RconAction::ended, this, [this, row, line](const RconAction::Result& result) {
        // A command that did not go out leaves its line in the list, so the admin can try it
        // again.
        if (!RconAction::WentOut(result)) return;
        // Row and text must both still match: if row 2 now holds another line, or the list has
        // become shorter, nothing is removed. takeItem hands the item over to the caller, hence
        // the delete.
        if (const QListWidgetItem* now = lstFTPUnban->item(row); now && now->text() == line)
            delete lstFTPUnban->takeItem(row);
    });
    // Started only after the handler is connected, so that an action which ends at once is still
    // noticed.
    action->Start();
}

void frmDialogPlayerlistUnban::cmdManualUnban_Click() {
    const QString name = txtManualUnban->text();
    if (name.isEmpty()) {
        tellUnbanError();
        return;
    }
    // The typed name is used whole, without the first-word cut that ban.txt lines get, and no
    // question is passed along.
    if (RconAction* action = unban(name, QString())) action->Start();
}

// Gives null when the window has no connection, which both callers take as nothing to do. The
// action gets this dialog as its owner and is returned unstarted, so a caller can connect to it
// first.
RconAction* frmDialogPlayerlistUnban::unban(const QString& name, const QString& question) {
    ServerConnection* connection = window_.Connection();
    if (!connection) return nullptr;
    return new PunkBusterCommand(*connection, this,
                                 {.command = QStringLiteral("unbanuser \"") + name + QLatin1Char('"'),
                                  .values = {name},
                                  .question = question});
}

// QDialog leads accept and reject through here, so the Close button, Escape and the title bar's
// close button all take this path.
void frmDialogPlayerlistUnban::done(int result) {
    PunkBusterDialogs::CloseAndEnd(this, result);
}
