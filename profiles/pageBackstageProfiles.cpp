/*
 * Runs the backstage page that lists the stored profiles in a tree and adds, changes, renames,
 * removes and tests them in an editor beside it. A click in the tree starts tmrTVLoad, whose tick
 * fills the editor and turns on edit mode; a double click opens the profile in a server window.
 * sEditProfile keeps the stored name of the loaded profile, which a save compares with the typed
 * one to detect a rename. imgConnectionColorKey is not empty while a test result is shown. Saves
 * pass validate() before ProfileStore is called, and a completed save or removal ends in
 * backToAddMode, which empties the editor and rebuilds the tree.
 */
#include "profiles/pageBackstageProfiles.h"

#include "core/Games.h"
#include "core/NumberBox.h"
#include "core/Twips.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "platform/ImageLists.h"

#include "core/modMultiLanguage.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "profiles/ProfileConnectionTest.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/connection/model/ServerConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The same red is written out in markRed's style sheet; change both together.
const QColor kRedMark(192, 0, 0);

// A box counts as empty when it holds nothing or a single blank.
bool isEmptyBox(const QLineEdit* box) {
    const QString t = box->text();
    return t.isEmpty() || t == QLatin1String(" ");
}

// Sets two roles so that one call serves both kinds of box: line edits paint their background with
// Base, while a combo box may use Button.
void setBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

// The backstage's looks are style sheets, which paint over a colour set in
// the palette alone: the mark is the box's own style sheet as well, which
// wins over any look.
void markRed(QWidget* w) {
    w->setStyleSheet(QStringLiteral("background-color: rgb(192, 0, 0); color: white;"));
    setBackground(w, kRedMark);
}

// Undoes both halves of markRed. The empty style sheet lets the surrounding look apply again, and
// the two palette roles return to the application's colours for this kind of widget. The white
// text came with the style sheet alone, so it goes with it.
void clearMark(QWidget* w) {
    w->setStyleSheet(QString());
    const QPalette system = QApplication::palette(w);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, system.color(QPalette::Base));
    p.setColor(QPalette::Button, system.color(QPalette::Button));
    w->setPalette(p);
}

// The characters a box takes when typed; nothing means every character.
bool accepts(const QString& box, QChar c) {
    // Only the ASCII ranges count, so a typed "é" or "-" is refused in a profile name. The boxes
    // are told apart by the object names given in buildControls; a box renamed there but not here
    // would take every character.
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (box == QLatin1String("txtIP") || box == QLatin1String("txtPort"))
        return digit || c == QLatin1Char('.');
    if (box == QLatin1String("txtProfileName")) {
        const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        return letter || digit || c == QLatin1Char(' ') || c == QLatin1Char('.');
    }
    return true;
}

QString quoted(const QString& name) {
    return QStringLiteral("''") + name + QStringLiteral("''");
}

} // namespace

pageBackstageProfiles::pageBackstageProfiles(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageBackstageProfiles"));
    connectionTest_ = new ProfileConnectionTest(this);
    // The page shares the test's UDP client and has none of its own.
    UDPClient = connectionTest_->UDPClient;
    connect(connectionTest_, &ProfileConnectionTest::judged, this, &pageBackstageProfiles::showVerdict);

    // Both timers would repeat, so each handler stops its timer first and one start gives one run.
    // Starting a running timer begins its interval anew: a second click within 100 ms delays the
    // load, and a new status text gets its full 3 seconds.
    tmrTVLoad.setInterval(100);
    tmrStatus.setInterval(3000);
    connect(&tmrTVLoad, &QTimer::timeout, this, &pageBackstageProfiles::tmrTVLoad_Timer);
    connect(&tmrStatus, &QTimer::timeout, this, &pageBackstageProfiles::tmrStatus_Timer);

    // The controls must exist before the language is applied to the page and before Form_Load
    // fills the tree and the game list.
    buildControls();
    modMultiLanguage::ApplyLanguage(this);
    Form_Load();
}

pageBackstageProfiles::~pageBackstageProfiles() = default;

QIcon pageBackstageProfiles::ProfileIcon(int number) {
    // The icons the server windows wear; an unknown number is an unknown game.
    for (const Games::Game& g : Games::All())
        if (g.profileIcon == number) return QIcon(ImageLists::Icon(QLatin1String(g.icon)));
    return QIcon(ImageLists::Icon(QLatin1String(Games::NotConnected().icon)));
}

void pageBackstageProfiles::buildControls() {
    using modFormControls::Named;
    auto label = [](const char* name, const char* text) { return modFormControls::NamedLabel(name, text); };
    auto line = [](const char* name, QFrame::Shape shape) {
        auto* f = Named(new QFrame, name);
        f->setFrameShape(shape);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };

    // Left column: "Profiles", a separator, the tree and the test's picture.
    Label1 = label("Label1", "Profiles");
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.35);
    Label1->setFont(big);
    lblBackstageSeparator1 = line("lblBackstageSeparator1", QFrame::HLine);
    tvProfiles = Named(new QTreeWidget, "tvProfiles");
    tvProfiles->setHeaderHidden(true);
    tvProfiles->setRootIsDecorated(false);
    tvProfiles->setIconSize(QSize(16, 16));
    tvProfiles->setSelectionMode(QAbstractItemView::SingleSelection);
    tvProfiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProfiles->setExpandsOnDoubleClick(false);
    // An item view receives its mouse events on the viewport, so a filter on the tree itself would
    // miss the clicks.
    tvProfiles->viewport()->installEventFilter(this);
    imgConnectionColor = Named(new QLabel, "imgConnectionColor");
    imgConnectionColor->setFixedSize(32, 32);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, Twips::NearestPixels(240), 0, 0);
    left->setSpacing(0);
    // Distances are differences of positions that were each rounded to pixels, so the rounding
    // errors do not add up down the column. At 15 twips to the pixel, 480 and 240 give 32 and 16,
    // and the heading is 16 pixels high.
    Label1->setFixedHeight(Twips::NearestPixels(480) - Twips::NearestPixels(240));
    left->addWidget(Label1);
    lblBackstageSeparator1->setFixedHeight(2);
    lblBackstageSeparator1->setMaximumWidth(Twips::NearestPixels(5175));
    lblBackstageSeparator1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    left->addWidget(lblBackstageSeparator1);
    // The space from the separator's lower edge to the tree: at 15 twips to the pixel, 56 - 32 - 2
    // = 22 pixels. The 2 is the separator's own height set above.
    left->addSpacing(Twips::NearestPixels(840) - Twips::NearestPixels(480) - 2);
    // The tree gives way first when the window is small.
    tvProfiles->setMinimumWidth(Twips::NearestPixels(2400));
    tvProfiles->setMaximumWidth(Twips::NearestPixels(5055));
    // The only item in the column with a stretch, so the tree takes up all change in height while
    // the heading and the picture keep their sizes.
    left->addWidget(tvProfiles, 1);
    // The tree ends 1060 twips above the bottom, the picture starts 830 above it.
    left->addSpacing(Twips::NearestPixels(1060) - Twips::NearestPixels(830));
    left->addWidget(imgConnectionColor);
    // The picture's height is part of the 830 twips: at 15 twips to the pixel that is 55 - 32 = 23
    // pixels below it.
    left->addSpacing(Twips::NearestPixels(830) - imgConnectionColor->height());

    lblBackstageSeparator4 = line("lblBackstageSeparator4", QFrame::VLine);
    lblBackstageSeparator4->setFixedWidth(2);
    auto* divider = new QVBoxLayout;
    divider->setContentsMargins(0, Twips::NearestPixels(240), 0,
                                Twips::NearestPixels(950) - Twips::NearestPixels(240));
    divider->addWidget(lblBackstageSeparator4);

    // The editor.
    frameProfileInfo = Named(new QFrame, "frameProfileInfo");
    frameProfileInfo->setFixedWidth(Twips::NearestPixels(5775));
    lblProfileInfoTitle = label("lblProfileInfoTitle", "Add profile");
    lblProfileInfoTitle->setFont(big);
    lblBackstageSeparator2 = line("lblBackstageSeparator2", QFrame::HLine);
    lblProfileName = label("lblProfileName", "Profile name:");
    lblIP = label("lblIP", "Server address:");
    lblRconPassword = label("lblRconPassword", "Rconpassword:");
    lblName = label("lblName", "Name:");
    lblGame = label("lblGame", "Game:");
    txtProfileName = Named(new QLineEdit, "txtProfileName");
    txtIP = Named(new QLineEdit, "txtIP");
    txtPort = Named(new QLineEdit, "txtPort");
    txtPort->setMaximumWidth(Twips::NearestPixels(1200));
    txtPort->setPlaceholderText(QStringLiteral("Port"));
    NumberBox::LimitToPort(txtPort);
    txtRconPassword = Named(new QLineEdit, "txtRconPassword");
    txtRconPassword->setEchoMode(QLineEdit::Password);
    txtName = Named(new QLineEdit, "txtName");
    cbGame = Named(new QComboBox, "cbGame");
    // Framed, so that a box shows on the backstage's pale pane in every look.
    for (QLineEdit* box : {txtProfileName, txtIP, txtPort, txtRconPassword, txtName})
        box->installEventFilter(this);
    lblStatus = label("lblStatus", "");
    // A QLabel guesses by default whether a text is rich text. Status texts contain profile names,
    // and a name with tags in it would be shown formatted instead of as it stands.
    lblStatus->setTextFormat(Qt::PlainText);
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    lblDescription = label("lblDescription", "");
    lblDescription->setTextFormat(Qt::PlainText);
    lblDescription->setWordWrap(true);
    cmdTestConnection = Named(new QPushButton(QStringLiteral("Test connection")), "cmdTestConnection");
    cmdAddSave = Named(new QPushButton(QStringLiteral("Add")), "cmdAddSave");
    cmdEditSave = Named(new QPushButton(QStringLiteral("Save")), "cmdEditSave");
    cmdProfileCancel = Named(new QPushButton(QStringLiteral("Cancel")), "cmdProfileCancel");
    // Cancel is also the way from a loaded profile to a new one.
    cmdProfileCancel->setToolTip(QStringLiteral("Empty the editor to add a new profile"));
    cmdRemove = Named(new QPushButton(QStringLiteral("Remove")), "cmdRemove");
    // The page starts in add mode without a call of setEditMode, so the button is hidden here to
    // match.
    cmdEditSave->hide();

    auto* form = new QGridLayout(frameProfileInfo);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // The row moves on with the last cell of each line: a label uses `row`, the box beside it
    // `row++`. A line added in between needs no renumbering.
    int row = 0;
    form->addWidget(lblProfileInfoTitle, row++, 0, 1, 2);
    form->addWidget(lblBackstageSeparator2, row++, 0, 1, 2);
    form->addItem(new QSpacerItem(0, 6), row++, 0);
    form->addWidget(lblProfileName, row, 0);
    form->addWidget(txtProfileName, row++, 1);
    auto* address = new QHBoxLayout;
    address->setSpacing(6);
    address->addWidget(txtIP, 1);
    address->addWidget(txtPort);
    form->addWidget(lblIP, row, 0);
    form->addLayout(address, row++, 1);
    form->addWidget(lblRconPassword, row, 0);
    form->addWidget(txtRconPassword, row++, 1);
    form->addWidget(lblName, row, 0);
    form->addWidget(txtName, row++, 1);
    form->addWidget(lblGame, row, 0);
    form->addWidget(cbGame, row++, 1);
    form->addItem(new QSpacerItem(0, 4), row++, 0);
    form->addWidget(lblStatus, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(cmdTestConnection);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdAddSave, cmdEditSave, cmdProfileCancel, cmdRemove})
        buttons->addWidget(b);
    form->addLayout(buttons, row++, 0, 1, 2);
    form->addWidget(lblDescription, row++, 0, 1, 2);
    form->setColumnStretch(1, 1);

    auto* editor = new QVBoxLayout;
    editor->setContentsMargins(0, Twips::NearestPixels(240), 0, 0);
    editor->addWidget(frameProfileInfo);
    editor->addStretch(1);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(Twips::NearestPixels(360), 0, Twips::NearestPixels(360), 0);
    root->setSpacing(0);
    // The tree column takes its full width first; only a small window
    // narrows it.
    root->addLayout(left, 1000);
    // From the widest left column to the divider at 5880 twips. At 15 twips to the pixel this is
    // 392 - 24 - 345 = 23 pixels, where 24 is the page margin and 345 the column's maximum width.
    root->addSpacing(Twips::NearestPixels(5880) - Twips::NearestPixels(360) - Twips::NearestPixels(5175));
    root->addLayout(divider);
    root->addSpacing(Twips::NearestPixels(6360) - Twips::NearestPixels(5880) -
                     lblBackstageSeparator4->width());
    root->addLayout(editor);
    root->addStretch(1);

    connect(cmdAddSave, &QPushButton::clicked, this, &pageBackstageProfiles::cmdAddSave_Click);
    connect(cmdEditSave, &QPushButton::clicked, this, &pageBackstageProfiles::cmdEditSave_Click);
    connect(cmdProfileCancel, &QPushButton::clicked, this, &pageBackstageProfiles::cmdProfileCancel_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &pageBackstageProfiles::cmdRemove_Click);
    connect(cmdTestConnection, &QPushButton::clicked, this, &pageBackstageProfiles::cmdTestConnection_Click);
    // activated comes only from a choice by the user. When the code sets the index, as on loading
    // a profile, neither the mark nor the test result is touched from here.
    connect(cbGame, &QComboBox::activated, this, [this] {
        clearMark(cbGame);
        clearTestResult();
    });
    // textEdited is sent for the user's edits and not for setText, so filling the boxes from a
    // profile does not come through here. The address box has a slot of its own because it also
    // splits off a port; that slot clears the test result itself.
    connect(txtIP, &QLineEdit::textEdited, this, &pageBackstageProfiles::txtIP_TextEdited);
    for (QLineEdit* box : {txtPort, txtRconPassword})
        connect(box, &QLineEdit::textEdited, this, &pageBackstageProfiles::clearTestResult);
}

// ---- Load and layout ----------------------------------------------------------

void pageBackstageProfiles::Form_Load() {
    FillProfileTree();
    FillGameCombo();
}

void pageBackstageProfiles::Form_Resize() {
    // activate() lays the page out at once instead of waiting for the event loop to get to it.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
}

void pageBackstageProfiles::FillProfileTree() {
    // Clearing also drops the selection, so selectedProfile() is empty after a refill until the
    // user picks an entry again.
    tvProfiles->clear();
    for (const QString& name : ProfileStore::List()) {
        auto* item = new QTreeWidgetItem(tvProfiles, QStringList{name});
        const int icon = ProfileStore::GameIcon(ProfileStore::ReadGame(name));
        item->setIcon(0, ProfileIcon(icon));
        item->setData(0, Qt::UserRole, icon);
    }
}

void pageBackstageProfiles::FillGameCombo() {
    cbGame->clear();
    // The rows follow the order of ProfileStore::Games(), and the save handlers use the row number
    // as an index into that list. An extra or sorted row here would store the code of another
    // game.
    for (const ProfileStore::Game& g : ProfileStore::Games())
        cbGame->addItem(QLatin1String(g.text));
    cbGame->setCurrentIndex(0);
}

// ---- Editor ---------------------------------------------------------------------

bool pageBackstageProfiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvProfiles->viewport()) {
        // The release only starts the timer; which profile is loaded is decided by the selection
        // at the tick. The event is passed on below, so the tree still handles the click itself.
        if (event->type() == QEvent::MouseButtonRelease) tmrTVLoad.start();
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Opening runs after the tree has handled the click.
            QTimer::singleShot(0, this, &pageBackstageProfiles::tvProfiles_DblClick);
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            clearMark(box); // any key going down takes the red mark away
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // "address:port" typed: the port goes into its own box.
            if (box == txtIP && text == QLatin1String(":")) {
                // The colon is swallowed and the typing goes on in the port box, whose old content
                // is selected and so replaced by the next digit. An address pasted together with
                // its port has no such key press and is split in txtIP_TextEdited.
                txtPort->setFocus(Qt::TabFocusReason);
                txtPort->selectAll();
                return true;
            }
            // Only a single printable character without Ctrl, Alt or Meta is judged. Backspace and
            // Enter carry control characters, arrow keys carry no text, and shortcuts such as
            // Ctrl+V have a modifier, so all of these pass. Pasted text is not checked here;
            // validate() looks at the port and the profile name before a save.
            if (text.size() == 1 && text.at(0).category() != QChar::Other_Control &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                !accepts(box->objectName(), text.at(0))) {
                NumberBox::SayRange(box);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool pageBackstageProfiles::validate() {
    // The loop does not stop at the first empty box, so all of them turn red in one go.
    bool empty = false;
    for (QLineEdit* box : {txtProfileName, txtIP, txtPort, txtRconPassword, txtName}) {
        if (isEmptyBox(box)) {
            markRed(box);
            empty = true;
        }
    }
    // Row 0 is what FillGameCombo preselects and stands for no choice; -1 would be no row at all.
    // A save therefore always has an index of 1 or more. Like empty boxes, this is shown by the
    // red mark alone, without a message.
    if (cbGame->currentIndex() <= 0) {
        markRed(cbGame);
        return false;
    }
    // Leaves before the range check, so an empty port gets its mark but no message about its
    // range.
    if (empty) return false;
    if (!NumberBox::InRange(txtPort)) {
        markRed(txtPort);
        refuse(NumberBox::PortRefusal(QStringLiteral("server")));
        return false;
    }
    if (!ProfileStore::IsValidName(txtProfileName->text())) {
        markRed(txtProfileName);
        refuse(ProfileStore::InvalidNameMessage(txtProfileName->text()));
        return false;
    }
    return true;
}

void pageBackstageProfiles::refuse(const QString& message) {
    Prompt::MsgBox(message, Prompt::Buttons::Ok, Prompt::Icon::Critical);
}

void pageBackstageProfiles::setEditMode(bool edit) {
    // Exactly one of the two save buttons is visible, and it decides whether a save adds or may
    // rename. Cancel and Remove are the same in both modes.
    cmdAddSave->setVisible(!edit);
    cmdEditSave->setVisible(edit);
    lblProfileInfoTitle->setText(edit ? QStringLiteral("Edit profile") : QStringLiteral("Add profile"));
}

void pageBackstageProfiles::txtIP_TextEdited(const QString& text) {
    clearTestResult();
    // Splits at the last colon: for "server:28960" it is at index 6, so "server" stays and "28960"
    // goes to the port box. With several colons, all but the last remain in the address.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0) return;
    const QString port = text.mid(colon + 1).trimmed();
    // setText does not send textEdited, so this slot is not entered again.
    txtIP->setText(text.left(colon).trimmed());
    // A text that ends in the colon brings no port, and the port box keeps what it had.
    if (!port.isEmpty()) txtPort->setText(port);
    txtPort->setFocus(Qt::TabFocusReason);
    txtPort->selectAll();
}

void pageBackstageProfiles::clearTestResult() {
    connectionTest_->Stop();
    // The key must be looked at before it is cleared below. It is set only while the status line
    // belongs to a connection test; a text such as "saved!" is left for tmrStatus to remove.
    if (!imgConnectionColorKey.isEmpty()) lblStatus->clear();
    imgConnectionColorKey.clear();
    imgConnectionColor->clear();
    lblDescription->clear();
    lblDescription->hide();
}

void pageBackstageProfiles::backToAddMode() {
    // Callers may set their status text just before this call. They cleared any test result at
    // their own start, so the key is empty and the text survives.
    clearTestResult();
    for (QLineEdit* box : {txtProfileName, txtIP, txtPort, txtRconPassword, txtName})
        box->clear();
    sEditProfile.clear();
    setEditMode(false);
    // Rebuilds the tree, so an added, renamed or removed profile shows up at once, and puts the
    // game back to row 0.
    Form_Load();
}

void pageBackstageProfiles::setStatus(const QString& text) {
    lblStatus->setText(text);
    // A connection test hides the label, so setting the text alone might leave it unseen.
    lblStatus->show();
    tmrStatus.start();
}

void pageBackstageProfiles::cmdAddSave_Click() {
    clearTestResult();
    if (!validate()) return;
    const QString name = txtProfileName->text();
    // The fields are filled by position: address, port, password, player name, game code. They are
    // all strings, so the compiler would not notice two of them swapped. validate() has made sure
    // that the index names a game.
    const ProfileStore::Profile profile{txtIP->text(), txtPort->text(), txtRconPassword->text(),
                                        txtName->text(),
                                        QLatin1String(ProfileStore::Games()[cbGame->currentIndex()].code)};
    if (!ProfileStore::Write(name, profile)) {
        refuse(QStringLiteral("The profile %1 could not be saved.").arg(quoted(name)));
        setStatus(name + QStringLiteral(" could not be saved!"));
        // The editor keeps its content after a failed save, so the user can try again without
        // typing it anew.
        return;
    }
    setStatus(name + QStringLiteral(" saved!"));
    backToAddMode();
}

void pageBackstageProfiles::cmdEditSave_Click() {
    clearTestResult();
    if (!validate()) return;
    const QString oldName = sEditProfile;
    const QString newName = txtProfileName->text();
    // The comparison minds the case, so "Main" changed to "main" is a rename too.
    const bool rename = newName != oldName;
    if (rename) {
        // An open window still goes by the old name. Limited windows do not hinder the rename,
        // since IsProfileOpen passes over them.
        if (modProfiles::IsProfileOpen(oldName)) {
            refuse(QStringLiteral("The profile %1 is open in a server window.\r\nClose the window before "
                                  "you rename the profile.")
                       .arg(quoted(oldName)));
            return;
        }
        // The rename comes before the write, so that the new data goes to the profile under its
        // new name. Each failure leaves before anything is written, with sEditProfile still on the
        // old name.
        switch (ProfileStore::Rename(oldName, newName)) {
        case ProfileStore::RenameResult::Renamed:
            break;
        case ProfileStore::RenameResult::TargetExists:
            refuse(QStringLiteral("A profile named %1 already exists.").arg(quoted(newName)));
            return;
        case ProfileStore::RenameResult::SourceMissing:
            refuse(QStringLiteral("The profile %1 no longer exists, so it cannot be renamed.")
                       .arg(quoted(oldName)));
            return;
        case ProfileStore::RenameResult::InvalidName:
        case ProfileStore::RenameResult::Failed:
            refuse(QStringLiteral("The profile %1 could not be renamed to %2.")
                       .arg(quoted(oldName), quoted(newName)));
            return;
        }
    }
    const ProfileStore::Profile profile{txtIP->text(), txtPort->text(), txtRconPassword->text(),
                                        txtName->text(),
                                        QLatin1String(ProfileStore::Games()[cbGame->currentIndex()].code)};
    if (!ProfileStore::Write(newName, profile)) {
        refuse(QStringLiteral("The profile %1 could not be saved.").arg(quoted(newName)));
        setStatus(newName + (rename ? QStringLiteral(" renamed, but could not be saved!")
                                    : QStringLiteral(" could not be saved!")));
        // The rename has succeeded although the write has not. With the old name kept, the next
        // save would ask to rename a profile that is gone. Only the tree is refilled, because
        // Form_Load would also reset the chosen game.
        if (rename) {
            // The profile has its new name now; the editor follows it.
            sEditProfile = newName;
            FillProfileTree();
        }
        return;
    }
    setStatus(newName + (rename ? QStringLiteral(" saved and renamed!") : QStringLiteral(" saved!")));
    backToAddMode();
}

void pageBackstageProfiles::cmdProfileCancel_Click() {
    backToAddMode();
}

QString pageBackstageProfiles::selectedProfile() const {
    // Goes by the selection, not the current item, which a tree can have without anything being
    // selected.
    const QList<QTreeWidgetItem*> selected = tvProfiles->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void pageBackstageProfiles::cmdRemove_Click() {
    clearTestResult();
    // Removes the entry selected in the tree, whatever name the editor holds at the moment.
    const QString name = selectedProfile();
    if (name.isEmpty() || name == QLatin1String(" ")) return;
    if (!Prompt::Confirm(QStringLiteral("Are you sure you want to delete ") + quoted(name) +
                             QStringLiteral("?"),
                         QStringLiteral("Are you sure?"))) {
        setStatus(QStringLiteral("Removal of ") + name + QStringLiteral(" cancelled by user."));
        return;
    }
    const ProfileStore::RemoveResult result = ProfileStore::Remove(name);
    if (!result.fileRemoved) {
        refuse(QStringLiteral("The profile %1 could not be removed.").arg(quoted(name)));
        setStatus(name + QStringLiteral(" could not be removed!"));
        // Only the tree is read again; the editor keeps its content, as nothing was removed.
        FillProfileTree();
        return;
    }
    // The profile counts as removed once its file is gone; a folder that remains changes the
    // message only.
    setStatus(result.folderRemoved ? name + QStringLiteral(" removed!")
                                   : name + QStringLiteral(" removed! Its folder still holds other files."));
    backToAddMode();
}

// ---- Tree -------------------------------------------------------------------------

void pageBackstageProfiles::tmrTVLoad_Timer() {
    tmrTVLoad.stop();
    const QString name = selectedProfile();
    if (name.isEmpty()) return; // a click beside the entries loads nothing
    // From here on a save is measured against this name: a different text in the name box means a
    // rename.
    sEditProfile = name;
    clearTestResult();
    // clearTestResult spares texts that do not come from a test, so a leftover "saved!" is cleared
    // here.
    lblStatus->clear();
    for (QLineEdit* box : {txtProfileName, txtIP, txtPort, txtRconPassword, txtName})
        clearMark(box);
    txtProfileName->setText(sEditProfile);
    const ProfileStore::Profile p = ProfileStore::Read(sEditProfile);
    txtIP->setText(p.ip);
    txtPort->setText(p.port);
    txtRconPassword->setText(p.password);
    txtName->setText(p.name);
    // The profile stores a game code, the combo box works with rows, so the code is translated
    // first.
    cbGame->setCurrentIndex(ProfileStore::GameIndexForCode(p.game));
    setEditMode(true);
}

void pageBackstageProfiles::tmrStatus_Timer() {
    tmrStatus.stop();
    lblStatus->clear();
}

void pageBackstageProfiles::tvProfiles_DblClick() {
    const QString name = selectedProfile();
    if (name.isEmpty()) return;
    // Opens the profile as it is stored; unsaved changes in the editor play no part. OpenProfile
    // tells the user itself when it refuses, so an empty handle just sends no signal.
    if (const ServerWindow window = modProfiles::OpenProfile(name)) emit profileOpened(window);
}

// ---- Connection test ----------------------------------------------------------------

void pageBackstageProfiles::showResult(const QString& key, const QString& status,
                                       const QString& description) {
    // A key that is not empty marks the status line as a test result, which clearTestResult relies
    // on. tmrStatus is not started here, unlike in setStatus.
    imgConnectionColorKey = key;
    imgConnectionColor->setPixmap(ProfileConnectionTest::ResultPicture(key));
    lblStatus->setText(status);
    lblStatus->show();
    lblDescription->setText(description);
    lblDescription->setVisible(!description.isEmpty());
}

void pageBackstageProfiles::cmdTestConnection_Click() {
    lblDescription->hide();
    lblStatus->hide();
    bool empty = false;
    // A test needs these three boxes only; the profile name and the player name may still be
    // empty.
    for (QLineEdit* box : {txtIP, txtPort, txtRconPassword}) {
        if (isEmptyBox(box)) {
            markRed(box);
            empty = true;
        }
    }
    if (empty) return;

    // Start comes before the failure text, which would overwrite a verdict given from inside
    // Start. The verdict arrives later through the judged signal, and without one the text below
    // remains as the result.
    connectionTest_->Start(txtIP->text(), txtPort->text(), txtRconPassword->text(), cbGame->currentText());
    // The failure stands until a reply says otherwise.
    showResult(QStringLiteral("FAIL"), QStringLiteral("Connection failed!"),
               QStringLiteral("Check the IP and port, you probably entered an invalid IP/port combination."));
}

void pageBackstageProfiles::showVerdict(ProfileStore::TestVerdict verdict) {
    // Takes the provisional failure away first; each case below then shows its own text through
    // showResult, which makes the labels visible again.
    lblDescription->hide();
    lblStatus->hide();
    switch (verdict) {
    case ProfileStore::TestVerdict::WrongPassword:
        showResult(QStringLiteral("FAIL"), QStringLiteral("Connection failed!"),
                   QStringLiteral("Check the rconpassword, you entered the wrong password."));
        break;
    case ProfileStore::TestVerdict::NoPassword:
        showResult(QStringLiteral("FAIL"), QStringLiteral("Connection failed!"),
                   QStringLiteral("The server has no rconpassword set."));
        break;
    case ProfileStore::TestVerdict::Success:
        showResult(QStringLiteral("SUCCESS"), QStringLiteral("Connection success!"), QString());
        break;
    // An answer without content is no proof of a wrong address, so the text says "possibly" where
    // the provisional failure says "probably".
    case ProfileStore::TestVerdict::EmptyReply:
        showResult(
            QStringLiteral("FAIL"), QStringLiteral("Connection failed!"),
            QStringLiteral("Check the IP and port, you possibly entered an invalid IP/port combination."));
        break;
    }
}
