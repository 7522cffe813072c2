/*
 * Lists the Admin Control files found in the ProfilesAC folder and deletes the selected one with
 * what belongs to it. The constructor builds the window, fills the list and tells the user when
 * there is nothing to list; ShowAdminControlDelete then opens it. Changes of selection and of the
 * rows lead to updateRemoveButton, which decides whether Delete can be pressed. cmdRemove_Click
 * asks, deletes from disk and takes the row out, so the folder is not read again.
 */
#include "profiles/frmAdminControlDelete.h"

#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "platform/Prompt.h"
#include "profiles/modAdminControl.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr const char* kSection = "frmAdminControlDelete";
}

frmAdminControlDelete::frmAdminControlDelete(QWidget* parent) : QDialog(parent) {
    setObjectName(QLatin1String(kSection));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Delete AC file"));

    lstProfiles = new QListWidget(this);
    lstProfiles->setObjectName(QStringLiteral("lstProfiles"));
    cmdRemove = new QPushButton(QStringLiteral("Delete"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // Delete.
    cmdRemove->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRemove);
    buttons->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lstProfiles, 1);
    main->addLayout(buttons);
    resize(320, 300);

    connect(cmdRemove, &QPushButton::clicked, this, &frmAdminControlDelete::cmdRemove_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAdminControlDelete::cmdClose_Click);
    connect(lstProfiles, &QListWidget::itemSelectionChanged, this,
            &frmAdminControlDelete::updateRemoveButton);
    // Rows taken away or renamed change what the selection holds without
    // always telling the selection.
    QAbstractItemModel* rows = lstProfiles->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &frmAdminControlDelete::updateRemoveButton);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &frmAdminControlDelete::updateRemoveButton);
    connect(rows, &QAbstractItemModel::dataChanged, this, &frmAdminControlDelete::updateRemoveButton);

    // Load.
    modMultiLanguage::ApplyLanguage(this);
    lstProfiles->clear();
    const QStringList files = QDir(modAdminControl::Folder())
                                  .entryList({QStringLiteral("*.vnac")}, QDir::Files | QDir::CaseSensitive,
                                             QDir::Name | QDir::IgnoreCase);
    // Drops the five characters of .vnac: alpha.vnac is shown as alpha, and that text is what
    // cmdRemove_Click later builds its paths from.
    for (const QString& file : files)
        lstProfiles->addItem(file.chopped(5));
    // Shown while the constructor still runs, hence before ShowAdminControlDelete calls open().
    if (files.isEmpty()) {
        const Prompt::OwnerScope owner(this);
        Prompt::MsgBox(text("NoProfiles", "No profiles") + QLatin1Char('\r') +
                           QDir::toNativeSeparators(modAdminControl::Folder()),
                       Prompt::Buttons::Ok, Prompt::Icon::Warning);
    }
    updateRemoveButton();
}

frmAdminControlDelete::~frmAdminControlDelete() {
    // The list empties its rows as it goes, after this window's own parts:
    // no change for the Remove button then.
    lstProfiles->model()->disconnect(this);
}

void frmAdminControlDelete::ShowAdminControlDelete(QWidget* parent) {
    // Modal over its parent without a loop of its own; it goes when it
    // closes (WA_DeleteOnClose).
    auto* window = new frmAdminControlDelete(parent);
    // open() returns at once, so the caller goes on while the window is still up.
    window->open();
}

QString frmAdminControlDelete::text(const char* key, const char* english) const {
    return modMultiLanguage::Text(QLatin1String(kSection), QLatin1String(key), QString::fromUtf8(english));
}

void frmAdminControlDelete::updateRemoveButton() {
    // The list keeps its default single selection, so the first entry is the whole choice. A row
    // without text gives no name to delete and leaves the button off.
    const QList<QListWidgetItem*> selected = lstProfiles->selectedItems();
    cmdRemove->setEnabled(!selected.isEmpty() && !selected.first()->text().isEmpty());
}

void frmAdminControlDelete::cmdRemove_Click() {
    const QList<QListWidgetItem*> selected = lstProfiles->selectedItems();
    if (selected.isEmpty()) return;
    const Prompt::OwnerScope owner(this);
    QListWidgetItem* item = selected.first();
    const QString name = item->text();
    QString question = text("ProfileDelete", "Are you sure you want to delete '%profile%'?");
    // Replaced by name, not by position, so a translation may place %profile% where its grammar
    // needs it.
    question.replace(QLatin1String("%profile%"), name);
    if (!Prompt::Confirm(question, QString(), Prompt::Icon::Information)) return;

    // Names come from the folder listing; a name that could reach outside
    // ProfilesAC is never used to build a path.
    if (modAdminControl::IsValidName(name)) {
        // The .vnac file goes last. The list is built from these files, so if the deletion is cut
        // short the entry still shows up next time and can be deleted again.
        modAdminControl::DeleteFolderTree(modAdminControl::LimitedProfileFolder(name));
        QFile::remove(modAdminControl::SideFilePath(name));
        modINIFile::Forget(modAdminControl::SideFilePath(name));
        QFile::remove(modAdminControl::FilePath(name));
    }
    // Deleting the item takes its row out of the list as well, and the rowsRemoved signal already
    // updates the button.
    delete item;
    // Nothing is selected afterwards: a second Delete needs a new choice.
    lstProfiles->clearSelection();
    lstProfiles->setCurrentItem(nullptr);
    Prompt::MsgBox(text("ProfileDeleteSucces", "Profile succesfully deleted."), Prompt::Buttons::Ok,
                   Prompt::Icon::Information);
    updateRemoveButton();
}

void frmAdminControlDelete::cmdClose_Click() {
    close();
}
