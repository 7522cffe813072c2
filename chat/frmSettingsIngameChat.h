#pragma once
// The chat settings of a profile, as far as the chat launch needs them:
// whether the chat runs, the address and port under which the admin's PC
// receives it, and whether that address is asked of the web. Apply stores
// them and starts or stops the chat of the server window it was opened for.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class frmMainSub;

class frmSettingsIngameChat : public QDialog {
    Q_OBJECT
public:
    enum class Mark { Nothing, MissingAddress };

    // Shows the dialog modeless for the window's profile; an open one is
    // loaded anew. MissingAddress paints the IP box red.
    static frmSettingsIngameChat* Open(frmMainSub* window, Mark mark = Mark::Nothing);
    static frmSettingsIngameChat* Instance();

    QCheckBox* ckIngameChat = nullptr;
    QTabWidget* tsIngameChat = nullptr;
    QLineEdit *txtIngameChatIP = nullptr, *txtIngameChatPort = nullptr;
    QCheckBox* ckIngameChatRetrieveIP = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdApply = nullptr;

    void Form_Load();
    void cmdApply_Click();
    void cmdOK_Click();

private:
    explicit frmSettingsIngameChat(frmMainSub* window);

    QPointer<frmMainSub> window_;
    QString profileFolder_; // the profile whose settings the dialog shows
};
