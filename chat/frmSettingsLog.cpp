#include "chat/frmSettingsLog.h"

#include "core/DialogRegistry.h"
#include "core/modFormControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

const ChatSettingsDialog::Shape kShape{.objectName = "frmSettingsLog",
                                       .caption = "Log settings",
                                       .enableName = "ckGameLog",
                                       .enableCaption = "Enable Log Retrieving.",
                                       .keys = ChatSettings::GameLogKeys()};

// The pages a game log has no use for yet.
constexpr int kWarnKickPage = 1, kBindKickerPage = 4;

} // namespace

frmSettingsLog::frmSettingsLog(const ServerWindow& window, QWidget* parent)
    : ChatSettingsDialog(kShape, window, parent) {
    ckGameLog = enableBox;
    auto* grid = new QGridLayout;
    txtLogURL = Named(new QLineEdit, "txtLogURL");
    cmdLogURLCheck = Named(new QPushButton(QStringLiteral("Check URL")), "cmdLogURLCheck");
    cmdLogURLCheck->setAutoDefault(false);
    grid->addWidget(NamedLabel("lblWhereToGet", "Where to get?"), 0, 0, 1, 3);
    grid->addWidget(NamedLabel("lblLogURL", "Log URL:"), 1, 0);
    grid->addWidget(txtLogURL, 1, 1);
    grid->addWidget(cmdLogURLCheck, 1, 2);
    grid->setColumnStretch(1, 1);
    generalTop->addLayout(grid);
    lockedFirst = {txtLogURL, cmdLogURLCheck};
    tsIngameChat->setTabVisible(kWarnKickPage, false);
    tsIngameChat->setTabVisible(kBindKickerPage, false);
    Form_Load();
}

void frmSettingsLog::Register() {
    DialogRegistry::RegisterFactory(QStringLiteral("frmSettingsLog"), [](QWidget* parent) -> QDialog* {
        return new frmSettingsLog(ServerWindows::Active(), parent);
    });
}
