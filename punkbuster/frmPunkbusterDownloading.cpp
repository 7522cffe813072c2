#include "punkbuster/frmPunkbusterDownloading.h"

#include "server/players/PunkBusterCommands.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/FtpConnection.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "punkbuster/PunkBusterReading.h"
#include "punkbuster/RemoteFiles.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/players/PunkBusterCommands.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

// Every box of the window has this title.
const QString kBoxTitle = QStringLiteral("Error");

// Told without waiting for the admin: the window goes on meanwhile, and
// the box goes with it.
void tell(QObject* window, const QString& text, Prompt::Icon icon = Prompt::Icon::Critical) {
    Prompt::Request box;
    box.text = text;
    box.icon = icon;
    box.title = kBoxTitle;
    Prompt::Open(box, window, [](const Prompt::Reply&) {});
}

} // namespace

frmPunkbusterDownloading::frmPunkbusterDownloading(const ServerWindow& window, QWidget* parent)
    : QDialog(parent), window_(window),
      profileFolder_(window ? window.Context()->ProfileFolder() : QString()) {
    setObjectName(QStringLiteral("frmPunkbusterDownloading"));
    setWindowTitle(QStringLiteral("Downloading screenshot..."));
    setAttribute(Qt::WA_DeleteOnClose);
    lblPleaseWait = PunkBusterDialogs::Heading("lblPleaseWait", "Please wait...");
    lblRetrieving = NamedLabel("lblRetrieving", "");
    lblFile = NamedLabel("lblFile", "");
    pbWaiting = Named(new QProgressBar, "pbWaiting");
    pbWaiting->setRange(0, 0);
    pbWaiting->setTextVisible(false);
    cmdOpenSS = PunkBusterDialogs::Button("cmdOpenSS", "Open screenshot");
    cmdOpenSS->setEnabled(false);
    cmdCancel = PunkBusterDialogs::Button("cmdCancel", "Cancel");

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblPleaseWait);
    v->addWidget(lblRetrieving);
    v->addWidget(lblFile);
    v->addWidget(pbWaiting);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOpenSS);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);
    resize(340, 150);

    tmrSendSSRequest.setInterval(10000);
    connect(&tmrSendSSRequest, &QTimer::timeout, this, &frmPunkbusterDownloading::tmrSendSSRequest_Timer);
    connect(cmdOpenSS, &QPushButton::clicked, this, &frmPunkbusterDownloading::cmdOpenSS_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPunkbusterDownloading::cmdCancel_Click);

    // Load.
    modMultiLanguage::ApplyLanguage(this);
    lblRetrieving->setText(QStringLiteral("Gathering information..."));
}

frmPunkbusterDownloading::~frmPunkbusterDownloading() = default;

frmPunkbusterDownloading* frmPunkbusterDownloading::Request(const ServerWindow& window, const QString& slot,
                                                            QWidget* parent) {
    if (!window) return nullptr;
    auto* dialog = new frmPunkbusterDownloading(window, parent);
    // The answer is read two seconds after the request left.
    auto* request = new PunkBusterReading(
        *window.Connection(), dialog,
        {.questions = {QStringLiteral("pb_sv_getss ") + slot},
         .readAfter = 2,
         .query = false,
         .read = [dialog](int, const RconReply& reply) { dialog->answerRead(reply.text); }});
    connect(request, &RconAction::ended, dialog, &frmPunkbusterDownloading::requestEnded);
    request->Start();
    // A request that never went out takes its window with it.
    if (dialog->requestLost_) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

void frmPunkbusterDownloading::requestEnded(const RconAction::Result& result) {
    if (RconAction::WentOut(result)) return;
    requestLost_ = true;
    hide();
    deleteLater();
}

QString frmPunkbusterDownloading::LocalFile() const {
    if (profileFolder_.isEmpty() || file_.isEmpty()) return {};
    return profileFolder_ + QStringLiteral("/PB Screenshots/") + file_;
}

void frmPunkbusterDownloading::answerRead(const QString& reply) {
    // PunkBuster's own line, not a player named so.
    if (PunkBusterCommands::AnswerLine(reply, u"Screenshot Request Ignored")) {
        tell(this,
             QStringLiteral(
                 "Screenshot request ignored because there have been 3 requests within 10 minutes."),
             Prompt::Icon::Information);
        return;
    }
    // Only digits make a file name: the answer names the file on the
    // server and in the profile folder.
    const std::optional<QString> number = RemoteFiles::ScreenshotNumber(reply);
    if (!number) {
        tell(this, QStringLiteral("The server's answer holds no screenshot number."));
        return;
    }
    file_ = RemoteFiles::ScreenshotFile(*number);
    lblFile->setText(file_);
    StartDownload(file_);
}

void frmPunkbusterDownloading::StartDownload(const QString&) {
    lblRetrieving->setText(QStringLiteral("Connecting to server..."));
    const QPointer<frmPunkbusterDownloading> self(this);
    // The connection is this window's: nothing comes back once it is gone.
    FtpFetch::Connect(this, FtpTools::Read(profileFolder_), FtpFetch::kScreenshotTimeout,
                      [self](FtpConnection* connection, const FtpFetch::Outcome& outcome) {
                          if (self) self->loggedIn(connection, outcome);
                      });
}

void frmPunkbusterDownloading::loggedIn(FtpConnection* connection, const FtpFetch::Outcome& outcome) {
    if (!connection) {
        if (outcome.failure == FtpFetch::Failure::Cancelled) return;
        lblRetrieving->setText(QStringLiteral("Could not connect to server..."));
        FtpFetch::Tell(outcome, kBoxTitle);
        return;
    }
    inetFTP = connection;
    inetFTP->MaxFileSize = FtpFetch::kScreenshotMaxSize;
    inetFTP->TransferDeadline = FtpFetch::ScreenshotDeadline;
    connect(inetFTP, &FtpConnection::Progress, this, &frmPunkbusterDownloading::showProgress);
    lblRetrieving->setText(QStringLiteral("Connection established!"));
    tries_ = 0;
    tmrSendSSRequest.start();
    lblRetrieving->setText(QStringLiteral("Requesting screenshot..."));
}

void frmPunkbusterDownloading::tmrSendSSRequest_Timer() {
    tmrSendSSRequest.stop();
    lblRetrieving->setText(QStringLiteral("Requesting screenshot..."));
    const QString local = LocalFile();
    if (local.isEmpty() || !inetFTP) return;
    QDir().mkpath(QFileInfo(local).absolutePath());
    const QString remote = FtpTools::Read(profileFolder_).pbLogsDirectory + QStringLiteral("svss/") + file_;
    pbWaiting->setRange(0, 0);
    ++tries_;
    const QPointer<frmPunkbusterDownloading> self(this);
    FtpFetch::Run(inetFTP, QStringLiteral("GET"), remote, local, [self](const FtpFetch::Outcome& outcome) {
        if (self) self->transferEnded(outcome);
    });
}

void frmPunkbusterDownloading::transferEnded(const FtpFetch::Outcome& outcome) {
    if (outcome.failure == FtpFetch::Failure::Cancelled) return;
    if (outcome.ok()) {
        lblRetrieving->setText(file_ + QStringLiteral(" FINISHED!"));
        cmdOpenSS->setEnabled(true);
        ended(true);
        return;
    }
    if (outcome.failure == FtpFetch::Failure::TooLarge) {
        // No picture of PunkBuster's is that large: trying again would fetch the same.
        tell(this, QStringLiteral("The screenshot is larger than %1 MB.")
                       .arg(FtpFetch::kScreenshotMaxSize / (1024 * 1024)));
        ended(false);
        return;
    }
    if (outcome.failure == FtpFetch::Failure::TooSlow) {
        // It came, but too slowly to wait for: the box names it and says how far it came.
        lblRetrieving->setText(QStringLiteral("Download stopped."));
        ended(false);
        tell(this, outcome.info);
        return;
    }
    if (outcome.failure == FtpFetch::Failure::NoSuchFile) {
        // Not on the server yet: the player's game takes its time to send
        // it. That is the wait, not a failure, until the last try.
        if (tries_ < kTries) {
            lblRetrieving->setText(
                QStringLiteral("Waiting for the screenshot (try %1 of %2)...").arg(tries_).arg(kTries));
            tmrSendSSRequest.start();
            return;
        }
        const QString late =
            QStringLiteral("The screenshot %1 did not reach the server within 2 minutes.").arg(file_);
        lblRetrieving->setText(late);
        ended(false);
        tell(this, late);
        return;
    }
    tell(this, QString::number(outcome.code) + QLatin1Char(' ') + outcome.info);
    ended(false);
}

void frmPunkbusterDownloading::cmdCancel_Click() {
    if (over_) {
        close();
        return;
    }
    // Everything the window started stops here: the request, the waits, the
    // login or the transfer (a picture on its way is not kept).
    RconAction::CancelAllOf(this);
    tmrSendSSRequest.stop();
    qDeleteAll(findChildren<FtpConnection*>(Qt::FindDirectChildrenOnly));
    lblRetrieving->setText(QStringLiteral("Download cancelled."));
    ended(false);
}

void frmPunkbusterDownloading::ended(bool fetched) {
    over_ = true;
    pbWaiting->setRange(0, 1);
    pbWaiting->setValue(fetched ? 1 : 0);
    pbWaiting->setEnabled(false);
    cmdCancel->setText(QStringLiteral("Close"));
}

void frmPunkbusterDownloading::showProgress(qint64 bytes, qint64 total) {
    if (total <= 0) {
        pbWaiting->setRange(0, 0);
        return;
    }
    // The bar counts in kilobytes, so a file of any size fits its range.
    const int kilobytes = int(qMin<qint64>((total + 1023) / 1024, INT_MAX));
    pbWaiting->setRange(0, kilobytes);
    pbWaiting->setValue(bytes >= total ? kilobytes : int(bytes / 1024));
}

void frmPunkbusterDownloading::cmdOpenSS_Click() {
    const QString local = LocalFile();
    if (local.isEmpty()) return;
    Shell::Open(local);
}
