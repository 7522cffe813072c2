/*
 * Lets a server owner put together an Admin Control file: server access, a file password, ticked
 * rights and manual commands, written encrypted into the Admin Control folder.
 * ShowAdminControlManager keeps one window at a time in instance_. The constructor makes one check
 * box per row of modAdminControl::Rights() and stores it in boxes_ under its name; rightClicked
 * and cmdSave_Click look the boxes up there. cmdSave_Click checks the fields, turns them into
 * plain text in txtOutput, encrypts that into txtEncrypt, and after asking for a name writes the
 * file.
 */
#include "profiles/frmAdminControlManager.h"

#include "core/NumberBox.h"
#include "core/modEncrypt.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "platform/PlainText.h"
#include "platform/Prompt.h"
#include "profiles/modAdminControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

using modAdminControl::RightGroup;

// A QPointer goes back to null when the window deletes itself on closing, so the next call of
// ShowAdminControlManager sees that it has to build a new one.
QPointer<frmAdminControlManager> frmAdminControlManager::instance_;

namespace {

// Serves both as the window's object name and as the section its texts are looked up in, so the
// two stay equal.
constexpr const char* kSection = "frmAdminControlManager";

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, bool wrap = false) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    // Captions hold "<file id>" and quotes: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, bool masked = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (masked) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

} // namespace

// The parent is given with Qt::Window, so this is a window of its own that still goes away with
// its parent. Widgets and layouts are made first, then the signals are connected, and last come
// the captions and the three server values.
frmAdminControlManager::frmAdminControlManager(const QString& ip, const QString& port, const QString& rcon,
                                               QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kSection));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Admin Control Manager"));

    // Server access: the fields, the file id and what the owner must do on
    // the server to switch the file on and off.
    auto* frameServerAccess = makeGroup(this, "frameServerAccess", QStringLiteral("Server Access"));
    txtServerIP = makeEdit(frameServerAccess, "txtServerIP");
    txtServerPORT = makeEdit(frameServerAccess, "txtServerPORT");
    NumberBox::LimitToPort(txtServerPORT);
    txtServerRCON = makeEdit(frameServerAccess, "txtServerRCON", true);
    txtFilePassword = makeEdit(frameServerAccess, "txtFilePassword", true);
    txtFileID = makeEdit(frameServerAccess, "txtFileID");
    imgFileIDInfo = new QLabel(frameServerAccess);
    imgFileIDInfo->setObjectName(QStringLiteral("imgFileIDInfo"));
    imgFileIDInfo->setProperty("langKeep", true); // an icon, not a caption
    imgFileIDInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));

    auto* lblServerIP = makeLabel(frameServerAccess, "lblServerIP", QStringLiteral("IP Address:"));
    auto* lblServerPORT = makeLabel(frameServerAccess, "lblServerPORT", QStringLiteral("Port:"));
    auto* lblServerRCON = makeLabel(frameServerAccess, "lblServerRCON", QStringLiteral("Rcon Password:"));
    auto* lblFilePassword = makeLabel(frameServerAccess, "lblFilePassword", QStringLiteral("File Password:"));
    auto* lblFileID =
        makeLabel(frameServerAccess, "lblFileID",
                  QStringLiteral("Unique file ID (needed to ban this profile from access to the "
                                 "server! Leave blank if you dont want to use this feature.):"),
                  true);
    lblTag = makeLabel(frameServerAccess, "lblTag",
                       QStringLiteral("\"set codvn_<file id> 1\" to give AC profile access to the server. "
                                      "Example: \"set codvn_alpha 1\"."),
                       true);
    lblTag2 =
        makeLabel(frameServerAccess, "lblTag2",
                  QStringLiteral("\"set codvn_<file id> 0\" to deny AC profile from access to the server.  "
                                 "Example: \"set codvn_alpha 0\"."),
                  true);
    lblExplain =
        makeLabel(frameServerAccess, "lblExplain",
                  QStringLiteral("Execute these commands in the console or set them up in the server's "
                                 "config file to activate."),
                  true);

    // Three columns: captions in the first, fields across the other two. The file id field spans
    // the first two instead, which leaves the third to the information icon beside it.
    auto* access = new QGridLayout(frameServerAccess);
    access->addWidget(lblServerIP, 0, 0);
    access->addWidget(txtServerIP, 0, 1, 1, 2);
    access->addWidget(lblServerPORT, 1, 0);
    access->addWidget(txtServerPORT, 1, 1, 1, 2);
    access->addWidget(lblServerRCON, 2, 0);
    access->addWidget(txtServerRCON, 2, 1, 1, 2);
    access->addWidget(lblFilePassword, 3, 0);
    access->addWidget(txtFilePassword, 3, 1, 1, 2);
    access->addWidget(lblFileID, 4, 0, 1, 3);
    access->addWidget(txtFileID, 5, 0, 1, 2);
    access->addWidget(imgFileIDInfo, 5, 2);
    access->addWidget(lblTag, 6, 0, 1, 3);
    access->addWidget(lblTag2, 7, 0, 1, 3);
    access->addWidget(lblExplain, 8, 0, 1, 3);
    access->setColumnStretch(1, 1);
    // Wrapped captions would otherwise squeeze this column to its fields.
    frameServerAccess->setMinimumWidth(320);
    // Row 9 holds nothing and takes the spare height, so the rows above stay together at the top.
    access->setRowStretch(9, 1);

    // Rights: one check box per row of the rights table, in its group.
    auto* frameRights = makeGroup(this, "frameRights", QStringLiteral("Rights"));
    struct GroupInfo {
        RightGroup group;
        const char* name;
        const char* caption;
        int row, column;
    };
    // The last two numbers are the row and column in a grid of two by three: Kick/Ban with 0, 2
    // sits at the top right. A group used in the rights table needs an entry here, because the
    // loop over Rights() below uses the layout it finds for the group without testing for null.
    static const GroupInfo groups[] = {
        {RightGroup::Map, "frameMap", "Map", 0, 0},
        {RightGroup::Gametype, "frameGametype", "Gametype", 0, 1},
        {RightGroup::KickBan, "frameKickBan", "Kick/Ban", 0, 2},
        {RightGroup::Other, "frameOther", "Other", 1, 0},
        {RightGroup::IngameChat, "frameIngameChat", "Ingame Chat", 1, 1},
        {RightGroup::ServerTools, "frameServerTools", "Server Tools", 1, 2},
    };
    auto* rightsGrid = new QGridLayout;
    QMap<RightGroup, QVBoxLayout*> groupLayouts;
    for (const GroupInfo& g : groups) {
        auto* box = makeGroup(frameRights, g.name, QLatin1String(g.caption));
        auto* layout = new QVBoxLayout(box);
        groupLayouts.insert(g.group, layout);
        rightsGrid->addWidget(box, g.row, g.column);
    }
    // The object name from the table is also the key in boxes_, so the names there must differ, or
    // a later box would take the place of an earlier one.
    for (const modAdminControl::Right& right : modAdminControl::Rights()) {
        const QString name = QLatin1String(right.box);
        auto* box = new QCheckBox(QLatin1String(right.caption), frameRights);
        box->setObjectName(name);
        boxes_.insert(name, box);
        // Adding the box to the layout also moves it from frameRights into the group box that owns
        // the layout.
        groupLayouts.value(right.group)->addWidget(box);
        // Connected to clicked, which reports the user's action, not to toggled, which would also
        // answer to setChecked. The name is captured by value, as the loop variable is gone when
        // the click comes.
        connect(box, &QCheckBox::clicked, this, [this, name](bool checked) { rightClicked(name, checked); });
    }
    // Added once the boxes are in, so the stretch ends up below them and they keep to the top in
    // groups of unequal length. as_const keeps the loop from detaching the map's shared data.
    for (QVBoxLayout* layout : std::as_const(groupLayouts))
        layout->addStretch(1);

    lblDefaultRights = makeLabel(
        frameRights, "lblDefaultRights",
        QStringLiteral("Default rights: say, tell, status, serverinfo, systeminfo, server overview."), true);
    lblManualRights =
        makeLabel(frameRights, "lblManualRights",
                  QStringLiteral("Add manual rights (for example \"sv_hostname\" to allow the limited "
                                 "admin to use the \"sv_hostname\" command)."),
                  true);
    lblManualRights2 =
        makeLabel(frameRights, "lblManualRights2",
                  QStringLiteral("Be carefull with adding commands like for example \"sv_\", the "
                                 "profile then allows to use every command that starts with \"sv_\"!"),
                  true);
    lstManualRights = new QListWidget(frameRights);
    lstManualRights->setObjectName(QStringLiteral("lstManualRights"));
    lstManualRights->setMinimumHeight(80);
    cmdAddManualRights = makeButton(frameRights, "cmdAddManualRights", QStringLiteral("Add"));
    cmdDelManualRights = makeButton(frameRights, "cmdDelManualRights", QStringLiteral("Delete"));

    auto* manualButtons = new QVBoxLayout;
    manualButtons->addWidget(cmdAddManualRights);
    manualButtons->addWidget(cmdDelManualRights);
    manualButtons->addStretch(1);
    auto* manualRow = new QHBoxLayout;
    manualRow->addWidget(lstManualRights, 1);
    manualRow->addLayout(manualButtons);

    auto* rights = new QVBoxLayout(frameRights);
    rights->addLayout(rightsGrid);
    rights->addWidget(lblDefaultRights);
    rights->addWidget(lblManualRights);
    rights->addWidget(lblManualRights2);
    rights->addLayout(manualRow, 1);

    cmdSave = makeButton(this, "cmdSave", QStringLiteral("Create"));
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("OK"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdOK);

    auto* columns = new QHBoxLayout;
    columns->addWidget(frameServerAccess, 2);
    columns->addWidget(frameRights, 3);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns, 1);
    main->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &frmAdminControlManager::cmdSave_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAdminControlManager::cmdOK_Click);
    connect(cmdAddManualRights, &QPushButton::clicked, this,
            &frmAdminControlManager::cmdAddManualRights_Click);
    connect(cmdDelManualRights, &QPushButton::clicked, this,
            &frmAdminControlManager::cmdDelManualRights_Click);

    // Load: captions, the file id's tooltip, the server fields.
    modMultiLanguage::ApplyLanguage(this);
    imgFileIDInfo->setToolTip(
        PlainText::ToolTip(text("FileIdToolTip", "Use for example the name of the co-admin the file is "
                                                 "ment for. Something you can recognize on who it is.")));
    // The file password and the file id start empty. The password is required by cmdSave_Click,
    // the id is not.
    txtServerIP->setText(ip);
    txtServerPORT->setText(port);
    txtServerRCON->setText(rcon);
}

frmAdminControlManager* frmAdminControlManager::ShowAdminControlManager(const QString& ip,
                                                                        const QString& port,
                                                                        const QString& rcon,
                                                                        QWidget* parent) {
    // The server values count when a window is built. With a manager already open they are passed
    // over: that window comes to the front with what the user has typed so far.
    if (!instance_) {
        instance_ = new frmAdminControlManager(ip, port, rcon, parent);
        // Opens over the main window, never partly off the screen.
        instance_->adjustSize();
        // Called after adjustSize, so the window has its size when its place is worked out. The
        // parent may be a widget inside the main window, hence its window().
        modFormControls::FitOnScreen(instance_, parent ? parent->window() : nullptr);
    }
    instance_->show();
    instance_->raise();
    instance_->activateWindow();
    return instance_;
}

// Null while no manager is open.
frmAdminControlManager* frmAdminControlManager::Instance() {
    return instance_;
}

QString frmAdminControlManager::text(const char* key, const char* english) const {
    return modMultiLanguage::Text(QLatin1String(kSection), QLatin1String(key), QString::fromUtf8(english));
}

// The two lists work one way each: ticking a box ticks those in its checks, clearing it clears
// those in its unchecks. If A has B in checks and not in unchecks, ticking A ticks B, and clearing
// A again leaves B ticked. Names without a right or without a box are passed over.
void frmAdminControlManager::rightClicked(const QString& name, bool checked) {
    const modAdminControl::Right* right = modAdminControl::FindRight(name);
    if (!right) return;
    // setChecked emits no clicked(): a dependency never cascades further.
    for (const QString& other : checked ? right->checks : right->unchecks)
        if (QCheckBox* box = boxes_.value(other)) box->setChecked(checked);
}

void frmAdminControlManager::cmdOK_Click() {
    close();
}

void frmAdminControlManager::cmdAddManualRights_Click() {
    const Prompt::OwnerScope owner(this);
    const QString command = Prompt::InputBox(text("ManualRightsAdd", "Enter the command you want to add."),
                                             text("ManualRightsAddTitle", "Add command"));
    // By the caption over the list, an entry allows the commands that start with it, so one letter
    // would open up far too many. "sv_" has three characters and passes; "s" is refused, and so is
    // an empty answer.
    if (command.size() < 2) {
        Prompt::MsgBox(text("ManualRightsAddError", "A manual command must contain at least 2 characters!"),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical);
        return;
    }
    lstManualRights->addItem(command);
}

void frmAdminControlManager::cmdDelManualRights_Click() {
    const QList<QListWidgetItem*> selected = lstManualRights->selectedItems();
    if (selected.isEmpty()) return;
    delete selected.first();
}

// Goes from checks that write nothing to the writing itself. The text is built and encrypted
// before the name is asked, so a failure there leaves an existing file untouched. A refused check
// returns with the window still open and the fields as they were, ready for another try.
void frmAdminControlManager::cmdSave_Click() {
    // Every question belongs to the manager, which stays in front of the
    // main window through them.
    const Prompt::OwnerScope owner(this);
    const QString fileIdError = text("FileIdError", "It is not allowed to use ''none'' as file id!");
    const QString forgotFields = text("ForgotFields", "You forgot some of the following fields");
    const QString forgotIP = text("ForgotFieldsIP", "IP Address");
    const QString forgotPort = text("ForgotFieldsPort", "Port");
    const QString forgotRcon = text("ForgotFieldsRcon", "Rcon Password");
    const QString forgotFilePass = text("ForgotFieldsFilePass", "File Password");
    const QString askName = text("ACName", "Enter a name for the Admin Control file.");
    const QString askNameTitle = text("ACNameTitle", "Save file");
    const QString alreadyExists =
        text("ACAlreadyExists", "This file already exists. Do you want to overwrite it?");

    const QString fileId = txtFileID->text();
    // Tested by itself because its letters are allowed ones: the message of the next check would
    // not tell the user what is wrong.
    if (fileId == QLatin1String(modAdminControl::NoFileId)) {
        Prompt::MsgBox(fileIdError, Prompt::Buttons::Ok, Prompt::Icon::Critical);
        return;
    }
    // The id becomes part of the server variable codvn_<id>.
    if (!modAdminControl::IsValidFileId(fileId)) {
        Prompt::MsgBox(QStringLiteral("The file id may only contain the letters A to Z, digits and ''_''."),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical);
        return;
    }
    // Names only the fields still empty, in the order of the form.
    QString forgotten;
    // The file id is not in this list, since the form lets it stay blank. With the port and the
    // file password empty, forgotten becomes "\n-Port\n-File Password" in English, and the message
    // shows the two names on lines of their own below the heading. An empty port is thus reported
    // here, before the range check.
    const std::pair<const QLineEdit*, const QString*> fields[] = {
        {txtServerIP, &forgotIP},
        {txtServerPORT, &forgotPort},
        {txtServerRCON, &forgotRcon},
        {txtFilePassword, &forgotFilePass},
    };
    for (const auto& [box, name] : fields)
        if (box->text().isEmpty()) forgotten += QLatin1String("\n-") + *name;
    if (!forgotten.isEmpty()) {
        Prompt::MsgBox(forgotFields + QLatin1Char(':') + forgotten, Prompt::Buttons::Ok,
                       Prompt::Icon::Critical);
        return;
    }
    // The file carries the port to every admin who opens it.
    if (!NumberBox::InRange(txtServerPORT)) {
        Prompt::MsgBox(NumberBox::PortRefusal(QStringLiteral("server"), forgotPort), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical);
        txtServerPORT->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The file password is not among the entries: it serves as the password for the encryption
    // below, and the plain text is built without it.
    modAdminControl::Entries entries;
    entries.rcon = txtServerRCON->text();
    entries.address = txtServerIP->text();
    entries.port = txtServerPORT->text();
    entries.fileId = fileId;
    // The same table as in the constructor, so a box is there for each row and value() finds it.
    // The names go into granted in the order of the table.
    for (const modAdminControl::Right& right : modAdminControl::Rights()) {
        const QString name = QLatin1String(right.box);
        if (boxes_.value(name)->isChecked()) entries.granted << name;
    }
    for (int i = 0; i < lstManualRights->count(); ++i)
        entries.manualRights << lstManualRights->item(i)->text();

    auto saveError = [](const QString& name) {
        Prompt::MsgBox(QStringLiteral("An error occured while saving the ''%1.vnac''.").arg(name),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical);
    };

    txtOutput = modAdminControl::BuildPlainText(entries);
    // Tested on the finished text, so one check covers the fields, the file id and the manual
    // rights together.
    if (!modEncrypt::Encipherable(txtOutput)) {
        Prompt::MsgBox(
            QStringLiteral("An Admin Control file cannot hold the character NUL (code 0): the file "
                           "could not be opened again. Remove it from the rcon password, the "
                           "address, the port, the file id or the manual rights."),
            Prompt::Buttons::Ok, Prompt::Icon::Critical);
        return;
    }
    // Emptied first, so that nothing of an earlier save in this window can end up in the new file.
    txtEncrypt.clear();
    if (!modEncrypt::EncryptWithPassword(txtOutput, txtFilePassword->text(), txtEncrypt)) {
        saveError(QString());
        return;
    }

    const QString name = Prompt::InputBox(askName, askNameTitle);
    // An empty name ends the save without a message; nothing has been written by then.
    if (name.isEmpty()) return;
    if (!modAdminControl::IsValidName(name)) {
        Prompt::MsgBox(QStringLiteral("''%1'' cannot be used as a file name.").arg(name), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical);
        return;
    }

    const QString path = modAdminControl::FilePath(name);
    if (QFile::exists(path)) {
        if (!Prompt::Confirm(alreadyExists, QString(), Prompt::Icon::Critical)) return;
        // The permissions given to open below take effect when a file is created. Removing the old
        // file makes that open create a new one, instead of reusing one that may have wider
        // access, and leaves no old text for AppendText to add to.
        QFile::remove(path);
    }

    // The file carries the rcon password: readable by the user only from the
    // moment it exists.
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            file.close();
    }
    if (modSaveLoadText::AppendText(txtEncrypt, path)) {
        modAdminControl::RestrictToOwner(path);
        // Empty strings become blank lines when the list is joined. With the file id alpha the
        // second part tells the user to enter "set codvn_alpha 1"; without an id there is no such
        // variable to set and the part is left out.
        QStringList lines = {
            QStringLiteral("Succesfully saved ''%1.vnac''.").arg(name), QString(),
            QStringLiteral(
                "Send the ''%1.vnac'' file to your co-admin to let him/her import this file to CoD VN.")
                .arg(name)};
        if (!fileId.isEmpty()) {
            lines << QString() << QStringLiteral("IMPORTANT:")
                  << QStringLiteral(
                         "Execute ''set codvn_%1 1'' in the console to give the admin control access to "
                         "the server.")
                         .arg(fileId)
                  << QStringLiteral(
                         "If you don't enter this command, the admin control file will automatically have "
                         "access to the server untill you execute ''set codvn_%1 0'' in the console.")
                         .arg(fileId)
                  << QStringLiteral("Save this file id, you might need it later!")
                  << QStringLiteral("(There is a space between codvn_%1 and the number)").arg(fileId);
        }
        Prompt::MsgBox(lines.join(QLatin1Char('\n')), Prompt::Buttons::Ok, Prompt::Icon::Information);
    }
    modGeneral::OpenWithShell(this, modAdminControl::Folder());
}
