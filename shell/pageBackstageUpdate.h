#pragma once
// The backstage page "Update": asks the maker's update service whether a
// newer version is offered, shows the answer with its what's-new page and
// announces it with a small notice (frmUpdatePopup), and shows the
// download of the offered file (UpdateDownload) with its progress and a
// Cancel. Nothing downloaded is run.
#include "shell/UpdateCheck.h"
#include "shell/UpdateDownload.h"
#include "shell/frmUpdatePopup.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QTextBrowser;
class RibbonBackstageButton;

class pageBackstageUpdate : public QWidget {
    Q_OBJECT
public:
    explicit pageBackstageUpdate(QWidget* parent = nullptr);
    ~pageBackstageUpdate() override;

    // Applies the start-up switch; with DontCheckForUpdates at 0 the check
    // starts once the event loop runs, after the main window shows.
    void Form_Load();
    void Form_Resize();

    // Asks the service without waiting; the answer fills the page when it
    // comes. A failure or a silence of 5 s leaves the page as it was. Says
    // nothing of its outcome (the start-up check); without a web host it
    // asks nothing.
    void CheckForUpdate();
    // The notice of a newer version, with its sound.
    void CheckUpdatePopup(const QString& sVersion);

    // How long a download may go without data, from the connect on, before
    // it ends (60 s); tests shorten it.
    void setIdleTimeout(int milliseconds);
    // How long a download may take in all, from the click on (30 minutes);
    // tests shorten it.
    void setDeadline(int seconds);

    // "GREEN", "RED", or empty while no check decided.
    QString ColorBar() const { return colorBar_; }
    frmUpdatePopup* Notice() const { return pc1; }

    QString sCurrentVersion = QStringLiteral("13");
    QString sNewVersion, sDownloadURL, sDownloadSha256;
    QString sDownloadFileName, sUpdateFile;

    QLabel* Label1 = nullptr;
    QLabel* lblCheckDescription = nullptr;
    RibbonBackstageButton* btnCheckUpdates = nullptr;
    // What the button's check came to: no address, the failure, or the
    // newest version already here. Empty while a check runs and when a
    // newer version shows.
    QLabel* lblCheckResult = nullptr;
    QLabel* lblInformation = nullptr;
    QLabel* lblCurVerExplain = nullptr;
    QLabel* lblOldVer = nullptr;
    QLabel* lblNewVerExplain = nullptr;
    QLabel* lblNewVer = nullptr;
    QFrame* lblBackstageSeparator1 = nullptr;
    QFrame* lblBackstageSeparator2 = nullptr;
    QFrame* lblBackstageSeparator4 = nullptr;
    RibbonBackstageButton* btnDownload = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* ckIngameChatLogs = nullptr;
    QLabel* imgColorBar = nullptr;
    QTextBrowser* wbWhatsNew = nullptr;
    QFrame* frmDownload = nullptr;
    QLabel* lblFile = nullptr;
    QFrame* BackstageSeparator2 = nullptr;
    QProgressBar* pbProgress = nullptr;
    QLabel* lblBarProcent = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblSpeedExplain = nullptr;
    QLabel* lblSpeed = nullptr;
    QLabel* lblRemainingExplain = nullptr;
    QLabel* lblRemaining = nullptr;
    QLabel* lblDownloadedExplain = nullptr;
    QLabel* lblDownloaded = nullptr;
    RibbonBackstageButton* btnInstall = nullptr;
    // Shown while a download runs: stops it and keeps nothing of it.
    RibbonBackstageButton* btnCancel = nullptr;

signals:
    // Install was confirmed: the program ends through its normal exit.
    void exitRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // What a newer version shows: the result block and the download button.
    QList<QWidget*> resultBlock() const;
    // The check; told, its outcome is written under the button.
    void check(bool tell);
    // What the answer offers, shown on the page; nothing when it is no
    // answer of the update service.
    std::optional<VersionOrder> showCheckResult(const QByteArray& body);
    void setColorBar(const QString& key);
    void ckIngameChatLogs_Click();
    void btnDownload_Click();
    void btnInstall_Click();
    void btnCancel_Click();
    void showFigures(const UpdateDownload::Figures& figures);
    void layoutDownloadFrame();

    QString colorBar_;
    bool checking_ = false;
    bool telling_ = false; // the running check's outcome is written on the page
    QPointer<frmUpdatePopup> pc1;
    UpdateDownload* download_ = nullptr;
};
