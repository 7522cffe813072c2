/*
 * Shows the saved lists by name and moves messages between those files and the list held by the
 * page's owner. The page keeps no messages itself: saving pulls the rows through one callback, and
 * loading pushes the rows read from a file through another. Names become paths only through
 * mc::FilePath, at the moment a file is touched. The visible list is filled once at construction
 * and afterwards adjusted item by item when a save or a delete succeeds.
 */
#include "server/messaging/MessageListFilesPage.h"

#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "platform/Prompt.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using modFormControls::Named;
namespace mc = modMessagingCenter;

namespace {

const QString kTitle = QStringLiteral("Messaging Center");

} // namespace

// The three callbacks are called later without a test for being set, and calling an empty
// std::function throws, so the owner must supply all of them.
MessageListFilesPage::MessageListFilesPage(List list) : list_(std::move(list)) {
    setObjectName(QStringLiteral("pageSaveLoad"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    auto* load = Named(new QGroupBox(QStringLiteral("Load")), "frameLoad");
    auto* lv = new QGridLayout(load);
    lstFiles = Named(new QListWidget, "lstFiles");
    cmdLoad = Named(new QPushButton(QStringLiteral("Load")), "cmdLoad");
    cmdDelFile = Named(new QPushButton(QStringLiteral("Delete")), "cmdDelFile");
    lv->addWidget(lstFiles, 0, 0, 1, 2);
    lv->addWidget(cmdLoad, 1, 0);
    lv->addWidget(cmdDelFile, 1, 1);
    auto* save = Named(new QGroupBox(QStringLiteral("Save")), "frameSave");
    auto* sv = new QGridLayout(save);
    txtFileName = Named(new QLineEdit, "txtFileName");
    txtFileName->installEventFilter(this);
    cmdSave = Named(new QPushButton(QStringLiteral("Save")), "cmdSave");
    sv->addWidget(txtFileName, 0, 0, 1, 2);
    sv->addWidget(cmdSave, 1, 1);
    v->addWidget(load, 1);
    v->addWidget(save);
    connect(cmdSave, &QPushButton::clicked, this, &MessageListFilesPage::cmdSave_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &MessageListFilesPage::cmdLoad_Click);
    connect(cmdDelFile, &QPushButton::clicked, this, &MessageListFilesPage::cmdDelFile_Click);
    // The check for a running rotation belongs to the double click alone; cmdLoad_Click does not
    // make it.
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, [this] {
        if (!list_.running()) cmdLoad_Click();
    });
    ReloadFileList();
}

// Returning true swallows the key before the line edit sees it. Only key presses are judged here,
// so text that arrives another way, such as a paste from the context menu, is first checked by
// cmdSave_Click.
bool MessageListFilesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFileName && event->type() == QEvent::KeyPress &&
        modFormControls::TypesOtherThanFileNameCharacters(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void MessageListFilesPage::ReloadFileList() {
    lstFiles->clear();
    lstFiles->addItems(mc::ListNames());
}

// The checks run from cheap to final, and each failure returns before the file is written: empty
// name, unsafe name, then a refused overwrite.
void MessageListFilesPage::cmdSave_Click() {
    const QString name = txtFileName->text();
    if (name.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Enter a name for the file before saving."), Prompt::Buttons::Ok,
                       Prompt::Icon::Warning, QStringLiteral("Error"));
        return;
    }
    if (!modGeneral::IsSafeFileName(name)) {
        Prompt::MsgBox(
            QStringLiteral("The name \"%1\" cannot be used for a list file: it may not hold \"/\", "
                           "\"\\\", \"..\" or control characters, nor be only full stops.")
                .arg(name),
            Prompt::Buttons::Ok, Prompt::Icon::Warning, QStringLiteral("Error"));
        return;
    }
    const QString path = mc::FilePath(name);
    const bool existed = modGeneral::FileExists(path);
    if (existed && !Prompt::Confirm(QStringLiteral("A file with this name already exists.\r\n"
                                                   "Do you want to overwrite it?"),
                                    kTitle))
        return;
    if (!mc::SaveMessageList(path, list_.rows())) {
        Prompt::MsgBox(QStringLiteral("The list could not be saved as \"%1\" in %2.").arg(name, mc::Folder()),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
        return;
    }
    // An overwritten file already has its entry, so only a new name is added; addItem appends at
    // the end, hence the sort.
    if (lstFiles->findItems(name, Qt::MatchExactly).isEmpty()) {
        lstFiles->addItem(name);
        lstFiles->sortItems();
    }
}

void MessageListFilesPage::cmdLoad_Click() {
    const QListWidgetItem* item = lstFiles->currentItem();
    if (!item || item->text().isEmpty()) return;
    const QString name = item->text();
    const auto rows = mc::LoadMessageList(mc::FilePath(name));
    // This asks whether reading succeeded, not whether there are messages: a result without rows
    // passes and empties the owner's list.
    if (!rows) {
        Prompt::MsgBox(
            QStringLiteral("The list \"%1\" could not be read; the messages stay as they were.").arg(name),
            Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
        return;
    }
    list_.replace(*rows);
    // With the name in the box, a following save goes back to the same file, after the overwrite
    // question.
    txtFileName->setText(name);
}

void MessageListFilesPage::cmdDelFile_Click() {
    QListWidgetItem* item = lstFiles->currentItem();
    // The null test must come first, since the path is built from the item's text. Having nothing
    // selected therefore gives the same message as a failed removal.
    if (!item || !QFile::remove(mc::FilePath(item->text()))) {
        Prompt::MsgBox(QStringLiteral("An error occured when deleting the file"), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, QStringLiteral("Error"));
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list widget, so no reload is needed. It
    // happens only after the file is gone, which keeps the entry when the removal fails.
    delete item;
}
