/*
 * Keeps the list on screen in step with the custom message table in Global.mdb. An add, edit or
 * delete goes to the table first and the list is then read from it again, so its lines show what
 * is stored and not what was typed. The key of each row travels with its line as item data, and
 * edit and delete find the row by that key, never by text or position. The state of the buttons is
 * worked out anew after each refill and each change of selection.
 */
#include "server/players/frmCustomMessages.h"

#include "core/modFormControls.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/players/CustomMessages.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Custom PM");

} // namespace

frmCustomMessages::frmCustomMessages(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmCustomMessages"));
    setWindowTitle(QStringLiteral("Custom messages"));
    setModal(true);
    auto* h = new QHBoxLayout(this);
    lstCustomMessages = Named(new QListWidget, "lstCustomMessages");
    h->addWidget(lstCustomMessages, 1);
    auto* buttons = new QVBoxLayout;
    cmdAdd = Named(new QPushButton(QStringLiteral("Add")), "cmdAdd");
    cmdEdit = Named(new QPushButton(QStringLiteral("Edit")), "cmdEdit");
    cmdDelete = Named(new QPushButton(QStringLiteral("Delete")), "cmdDelete");
    cmdClose = Named(new QPushButton(QStringLiteral("Close")), "cmdClose");
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    h->addLayout(buttons);
    resize(480, 260);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCustomMessages::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCustomMessages::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCustomMessages::cmdDelete_Click);
    // Nothing is left to save here: each change was written to the table when it was made.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstCustomMessages, &QListWidget::itemSelectionChanged, this, &frmCustomMessages::EnableButtons);
    LoadMessagesList();
}

QString frmCustomMessages::databaseFile() const {
    return App::File(QStringLiteral("Global.mdb"));
}

// Reads back the key that LoadMessagesList put on the line. The nullopt keeps "nothing selected"
// apart from a row whose key is 0.
std::optional<qint64> frmCustomMessages::selectedKey() const {
    const QList<QListWidgetItem*> selected = lstCustomMessages->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return selected.first()->data(Qt::UserRole).toLongLong();
}

// The old lines go first, so when Load gives nothing the list stays empty.
void frmCustomMessages::LoadMessagesList() {
    lstCustomMessages->clear();
    if (const auto messages = CustomMessages::Load(databaseFile()))
        for (const CustomMessages::Message& m : *messages) {
            auto* item = new QListWidgetItem(m.text, lstCustomMessages);
            item->setData(Qt::UserRole, m.key);
        }
    // Clearing drops the selection without saying so.
    EnableButtons();
}

void frmCustomMessages::cmdAdd_Click() {
    const QString text = Prompt::InputBox(
        QStringLiteral("Enter your custom private message (use %pname% for the playername):"), kTitle);
    // An empty text ends the add before the table is touched.
    if (text.isEmpty()) return;
    CustomMessages::Add(databaseFile(), text);
    LoadMessagesList();
}

void frmCustomMessages::cmdEdit_Click() {
    const auto key = selectedKey();
    if (!key) return;
    const QString old = lstCustomMessages->selectedItems().first()->text();
    const QString text = Prompt::InputBox(
        QStringLiteral("Edit your custom private message (use %pname% for the playername):"), kTitle, old);
    // An empty answer keeps the message as it was; removing one is left to Delete.
    if (text.isEmpty()) return;
    if (CustomMessages::Edit(databaseFile(), *key, text)) LoadMessagesList();
}

void frmCustomMessages::cmdDelete_Click() {
    if (const auto key = selectedKey()) CustomMessages::Delete(databaseFile(), *key);
    LoadMessagesList();
}

void frmCustomMessages::EnableButtons() {
    const QList<QListWidgetItem*> selected = lstCustomMessages->selectedItems();
    const QString text = selected.isEmpty() ? QString() : selected.first()->text();
    // A line that is exactly one blank counts as having no text, so it enables neither button; a
    // line of two blanks does.
    const bool usable = !text.isEmpty() && text != QLatin1String(" ");
    cmdEdit->setEnabled(usable);
    cmdDelete->setEnabled(usable);
}
