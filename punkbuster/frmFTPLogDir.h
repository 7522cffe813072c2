#pragma once
// The remote folder picker: browses the FTP server with the login typed in
// the FTP settings window (saved or not) and puts the chosen folder into
// that window's 'Main' or 'PB' folder label. Modal; its connection lives as
// long as the window.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

class FtpConnection;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class FtpLoginDialog;

class frmFTPLogDir : public QDialog {
    Q_OBJECT
public:
    // The picker of the settings window; it loads when first shown.
    explicit frmFTPLogDir(FtpLoginDialog* settings);
    ~frmFTPLogDir() override;

    // Shows the picker modal for "BAN" (the 'Main' folder) or "PB" and
    // returns at once.
    static void ShowPicker(FtpLoginDialog* settings, const QString& tag);

    // Which folder it chooses: "BAN" or "PB"; any other chooses nothing.
    QString FolderKind;

    QLabel* lblExplain = nullptr;
    QLabel* lblDir = nullptr;
    QTreeWidget* lstRemoteFile = nullptr;
    QPushButton* cmdStepBack = nullptr;
    QPushButton* cmdSet = nullptr;
    QStatusBar* sb1 = nullptr;
    QLabel* sb1Status = nullptr; // the panel "Status"
    QTimer tmrStart;
    FtpConnection* const inetFTP;

    void Form_Load();
    void inetFTP_StateChanged(int state);
    void lstRemoteFile_DblClick();
    void cmdStepBack_Click();
    void cmdSet_Click();
    // Set takes a folder entry other than "..": called whenever the
    // selection or the listing changes.
    void UpdateSetButton();
    void tmrStart_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows a listing that is complete.
    void showListing();
    // Runs a folder step ("CD" with the entry, or "CDUP") and lists the
    // folder reached; lblDir follows only when the server took the step.
    void step(const QString& operation, const QString& entry, const QString& folderAfter);

    QPointer<FtpLoginDialog> settings_;
    bool loaded_ = false;
    bool loginFolderShown_ = false;
};
