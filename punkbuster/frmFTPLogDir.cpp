/*
 * Lets the user walk a server's folders over FTP and pick one for the settings window. The first
 * show takes the login from that window and asks inetFTP for a listing. State changes then drive
 * the display: progress goes to the status bar, and a completed response becomes rows in the list.
 * Double click and step back both go through step, which changes the folder and lists again.
 * lblDir holds the current path and has to end in a slash, as names are joined straight to it.
 */
#include "punkbuster/frmFTPLogDir.h"

#include "core/DialogRegistry.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/FtpConnection.h"
#include "punkbuster/FtpLoginDialog.h"
#include "punkbuster/FtpTools.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

// The picture of an entry by the key of its kind, "Folder" or "File".
QIcon ilsFiles(const QString& key) {
    return QApplication::style()->standardIcon(key == QLatin1String("Folder") ? QStyle::SP_DirIcon
                                                                              : QStyle::SP_FileIcon);
}

// Null means a state without a text. icError and icResponseCompleted are among those, and
// inetFTP_StateChanged returns early when there is a text, so giving either of them one here would
// cut off its handling.
const char* stateText(int state) {
    switch (state) {
    case FtpConnection::icResolvingHost:
        return "Looking for Host IP Address...";
    case FtpConnection::icHostResolved:
        return "IP Address Found";
    case FtpConnection::icConnecting:
        return "Connecting To Host...";
    case FtpConnection::icConnected:
        return "Connected";
    case FtpConnection::icRequesting:
        return "Sending Request...";
    case FtpConnection::icRequestSent:
        return "Request Sent...";
    case FtpConnection::icReceivingResponse:
        return "Receiving Response...";
    case FtpConnection::icResponseReceived:
        return "Response Received";
    case FtpConnection::icDisconnecting:
        return "Disconnecting...";
    case FtpConnection::icDisconnected:
        return "Not Connected";
    default:
        return nullptr;
    }
}

} // namespace

frmFTPLogDir::frmFTPLogDir(FtpLoginDialog* settings)
    : QDialog(settings), inetFTP(new FtpConnection(this)), settings_(settings) {
    setObjectName(QStringLiteral("frmFTPLogDir"));
    setWindowTitle(QStringLiteral("Choose FTP folder"));
    // The dialog is deleted once it closes, so it has to be made with new, as ShowPicker does, and
    // its pointer must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);

    lblExplain = NamedLabel("lblExplain", "");
    lblDir = NamedLabel("lblDir", "/");
    cmdStepBack = Named(new QPushButton, "cmdStepBack");
    cmdStepBack->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    lstRemoteFile = Named(new QTreeWidget, "lstRemoteFile");
    lstRemoteFile->setColumnCount(1);
    lstRemoteFile->setHeaderLabels({QStringLiteral("Name")});
    lstRemoteFile->setRootIsDecorated(false);
    lstRemoteFile->setUniformRowHeights(true);
    lstRemoteFile->header()->setSectionsClickable(false);
    cmdSet = Named(new QPushButton(QStringLiteral("Set")), "cmdSet");
    cmdSet->setEnabled(false);
    sb1 = Named(new QStatusBar, "sb1");
    sb1Status = NamedLabel("Status", "");
    sb1->addWidget(sb1Status, 1);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them.
    for (QPushButton* b : {cmdStepBack, cmdSet})
        b->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(lblExplain, 0, 0, 1, 3);
    g->addWidget(cmdStepBack, 1, 0);
    g->addWidget(lblDir, 1, 1, 1, 2);
    g->addWidget(lstRemoteFile, 2, 0, 1, 2);
    // Its bottom edge level with the list's.
    g->addWidget(cmdSet, 2, 2, Qt::AlignBottom);
    g->addWidget(sb1, 3, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    resize(440, 380);

    tmrStart.setInterval(1000);
    tmrStart.setSingleShot(true);
    connect(lstRemoteFile, &QTreeWidget::itemSelectionChanged, this, &frmFTPLogDir::UpdateSetButton);
    // A listing cleared for the next folder, or an entry changed, changes
    // what the selection holds without always telling the selection.
    QAbstractItemModel* entries = lstRemoteFile->model();
    connect(entries, &QAbstractItemModel::modelReset, this, &frmFTPLogDir::UpdateSetButton);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, &frmFTPLogDir::UpdateSetButton);
    connect(entries, &QAbstractItemModel::dataChanged, this, &frmFTPLogDir::UpdateSetButton);
    connect(&tmrStart, &QTimer::timeout, this, &frmFTPLogDir::tmrStart_Timer);
    connect(inetFTP, &FtpConnection::StateChanged, this, &frmFTPLogDir::inetFTP_StateChanged);
    connect(lstRemoteFile, &QTreeWidget::itemDoubleClicked, this, &frmFTPLogDir::lstRemoteFile_DblClick);
    connect(cmdStepBack, &QPushButton::clicked, this, &frmFTPLogDir::cmdStepBack_Click);
    connect(cmdSet, &QPushButton::clicked, this, &frmFTPLogDir::cmdSet_Click);
}

frmFTPLogDir::~frmFTPLogDir() {
    // The list empties its rows as it goes, after this window's own parts:
    // no change for the Set button then.
    lstRemoteFile->model()->disconnect(this);
    lstRemoteFile->disconnect(this);
}

// FolderKind has to be set before open, as it decides both the explanation shown and which setting
// TakeFolder is told to fill. Without a settings window nothing opens.
void frmFTPLogDir::ShowPicker(FtpLoginDialog* settings, const QString& tag) {
    if (!settings) return;
    auto* picker = new frmFTPLogDir(settings);
    picker->FolderKind = tag;
    DialogRegistry::Track(picker);
    // Modal over the settings window; it goes when it closes, and nothing
    // waits for it: Set puts the folder into the settings window itself.
    picker->open();
}

void frmFTPLogDir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window hidden and shown again gets another show event; a second Form_Load would put lblDir
    // back to "/" and ask for another listing.
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void frmFTPLogDir::Form_Load() {
    modMultiLanguage::ApplyLanguage(this);
    lblDir->setText(QStringLiteral("/"));
    // Started before the port is looked at, so the explanation appears even when there is nothing
    // to list.
    tmrStart.start();
    UpdateSetButton();
    if (!settings_) return;
    const FtpTools::Access login = settings_->TypedAccess();
    const std::optional<quint16> port = modGeneral::PortNumber(login.port);
    if (!port) {
        // No port to connect to: nothing to list.
        sb1Status->setText(QString::fromLatin1(stateText(FtpConnection::icDisconnected)));
        return;
    }
    inetFTP->RemoteHost = login.ip;
    inetFTP->RemotePort = *port;
    inetFTP->RequestTimeout = 40;
    inetFTP->UserName = login.username;
    inetFTP->Password = login.password;
    inetFTP->Execute(QStringLiteral("DIR"));
}

void frmFTPLogDir::inetFTP_StateChanged(int state) {
    if (const char* text = stateText(state)) {
        sb1Status->setText(QString::fromLatin1(text));
        return;
    }
    if (state == FtpConnection::icError) {
        if (inetFTP->ResponseCode() == FtpError::ConnectionLost) inetFTP->Cancel();
        // A listing that came too slowly says so where the state shows.
        if (inetFTP->ResponseCode() == FtpError::TooSlow) sb1Status->setText(inetFTP->ResponseInfo());
        return;
    }
    if (state == FtpConnection::icResponseCompleted) showListing();
}

void frmFTPLogDir::showListing() {
    QString listing;
    // An empty piece marks the end of the response.
    for (QString piece = inetFTP->GetChunk(); !piece.isEmpty(); piece = inetFTP->GetChunk())
        listing += piece;
    // The picker starts in the login folder, named as the server names it.
    if (!loginFolderShown_ && !inetFTP->LoginFolder().isEmpty()) {
        // Set even if the name turns out unusable, so that a later listing does not put the path
        // back to the login folder after the user has moved on. "/home/game" is shown as
        // "/home/game/"; a name without a leading slash leaves the path as it was.
        loginFolderShown_ = true;
        QString login = inetFTP->LoginFolder();
        if (login.startsWith(QLatin1Char('/'))) {
            if (!login.endsWith(QLatin1Char('/'))) login += QLatin1Char('/');
            lblDir->setText(login);
        }
    }
    // Starts with the keys of the rows already there, because this method adds to the list and
    // leaves emptying it to step. An entry with a known key is skipped, so a repeated listing
    // shows it once.
    QSet<QString> keys;
    for (int i = 0; i < lstRemoteFile->topLevelItemCount(); ++i)
        keys.insert(lstRemoteFile->topLevelItem(i)->data(0, Qt::UserRole).toString());
    for (const FtpTools::RemoteEntry& entry : FtpTools::ListingEntries(listing)) {
        if (keys.contains(entry.key)) continue;
        keys.insert(entry.key);
        auto* item = new QTreeWidgetItem(lstRemoteFile, {entry.text});
        // The key decides what the row allows: a slash at its end lets a double click enter it,
        // and "FOLD" at its start lets Set take it.
        item->setData(0, Qt::UserRole, entry.key);
        item->setIcon(0, ilsFiles(entry.folder() ? QStringLiteral("Folder") : QStringLiteral("File")));
    }
}

void frmFTPLogDir::lstRemoteFile_DblClick() {
    if (inetFTP->StillExecuting()) return;
    QTreeWidgetItem* item = lstRemoteFile->currentItem();
    if (!item || !item->data(0, Qt::UserRole).toString().endsWith(QLatin1Char('/'))) return;
    const QString entry = item->text(0);
    // The new path is worked out now, from the path still shown; lblDir takes it only if the step
    // succeeds.
    step(QStringLiteral("CD"), entry, FtpTools::EnteredFolder(lblDir->text(), entry));
}

void frmFTPLogDir::cmdStepBack_Click() {
    if (lblDir->text() == QLatin1String("/") || inetFTP->StillExecuting()) return;
    step(QStringLiteral("CDUP"), QString(), FtpTools::ParentFolder(lblDir->text()));
}

// Changes the folder, then lists where the connection stands. If Execute refuses, nothing is
// connected. The connection has to be single-shot, because each step makes a new one: an older
// lambda would otherwise run again at a later end and put its own folder back.
void frmFTPLogDir::step(const QString& operation, const QString& entry, const QString& folderAfter) {
    if (!inetFTP->Execute(operation, entry)) return;
    // The listing follows once the step has ended, from the event loop.
    connect(
        inetFTP, &FtpConnection::Ended, this,
        [this, folderAfter] {
            // A folder the server would not enter leaves the picker where it is.
            if (inetFTP->ResponseCode() == FtpError::None) lblDir->setText(folderAfter);
            // showListing only adds rows, so the old ones go first. This happens after a refused
            // step too, and the same folder is then listed again.
            lstRemoteFile->clear();
            inetFTP->Execute(QStringLiteral("DIR"));
            sb1Status->setText(QStringLiteral("Connected"));
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void frmFTPLogDir::UpdateSetButton() {
    const QList<QTreeWidgetItem*> selected = lstRemoteFile->selectedItems();
    QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.first();
    // The row ".." is ruled out because cmdSet_Click would make a path such as "/game/../" of it.
    cmdSet->setEnabled(item && item->data(0, Qt::UserRole).toString().startsWith(QLatin1String("FOLD")) &&
                       item->text(0) != QLatin1String(".."));
}

void frmFTPLogDir::cmdSet_Click() {
    // The rule asked again at the moment of the click.
    UpdateSetButton();
    if (!cmdSet->isEnabled()) return;
    // "/game/" and "Main" give "/game/Main/". An enabled button means a row is selected, so
    // first() has an item to return.
    const QString folder =
        lblDir->text() + lstRemoteFile->selectedItems().first()->text(0) + QLatin1Char('/');
    // Handed over before close, which sets off this dialog's deletion.
    if (settings_) settings_->TakeFolder(FolderKind, folder);
    close();
}

// "BAN" asks for the 'Main' folder and "PB" for the 'PB' folder; another kind leaves the label as
// it is.
void frmFTPLogDir::tmrStart_Timer() {
    if (FolderKind == QLatin1String("BAN"))
        lblExplain->setText(modMultiLanguage::Text(QStringLiteral("frmFTPLogDir"),
                                                   QStringLiteral("SearchMain"),
                                                   QStringLiteral("Set the 'Main' folder.")));
    else if (FolderKind == QLatin1String("PB"))
        lblExplain->setText(modMultiLanguage::Text(QStringLiteral("frmFTPLogDir"), QStringLiteral("SearchPB"),
                                                   QStringLiteral("Set the 'PB' folder.")));
}
