/*
 * Lets the user choose, clear, test and auto-detect the install folder of each client in
 * GameLaunch::Clients(). The constructor builds one row per client in list order, so an index i
 * means the same client in rows_ and in Clients(), and the button handlers rely on that. A changed
 * folder goes both to the row's text box and straight to the client's joinFolder preference, so OK
 * has nothing left to store and only closes the dialog. A change of text runs showButtons, which
 * derives the buttons' state from whether each box is empty.
 */
#include "shell/frmSettingsGameDirectories.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "platform/Prompt.h"
#include "shell/GameLaunch.h"
#include "shell/modRegedit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adds a slash only where one is lacking: "/games/cod" becomes "/games/cod/", and "/games/cod/"
// stays as it is. An empty path would become "/", the root, so both callers drop empty results
// first.
QString Folder(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace

frmSettingsGameDirectories::frmSettingsGameDirectories(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSettingsGameDirectories"));
    setWindowTitle(QStringLiteral("Game Directories settings"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (const GameLaunch::Client& client : GameLaunch::Clients()) {
        const QString s = QLatin1String(client.suffix);
        Row row;
        row.frame = new QGroupBox(QLatin1String(client.groupCaption), this);
        row.frame->setObjectName(QStringLiteral("frameCoD") + s);
        row.text = new QLineEdit(row.frame);
        row.text->setObjectName(QStringLiteral("txtCoD") + s);
        // The folder changes only through the buttons, each of which stores it.
        row.text->setReadOnly(true);
        // Filled before textChanged is connected below, so this does not run showButtons while
        // rows_ is still incomplete.
        row.text->setText(Preferences::Text(*client.game().joinFolder));
        row.text->setMinimumWidth(360);
        row.set = new QPushButton(QStringLiteral("Set Directory"), row.frame);
        row.set->setObjectName(QStringLiteral("cmdSet%1Dir").arg(s));
        row.reset = new QPushButton(QStringLiteral("Reset"), row.frame);
        row.reset->setObjectName(QStringLiteral("cmdReset%1Dir").arg(s));
        row.test = new QPushButton(QStringLiteral("Test"), row.frame);
        row.test->setObjectName(QStringLiteral("cmdTestCoD") + s);
        auto* line = new QHBoxLayout(row.frame);
        line->addWidget(row.text, 1);
        line->addWidget(row.set);
        line->addWidget(row.reset);
        line->addWidget(row.test);
        layout->addWidget(row.frame);
        // Read before the append, so the first row gets 0. The handlers capture this index and not
        // the row, which is a local that ends with each pass of the loop.
        const int i = int(rows_.size());
        connect(row.set, &QPushButton::clicked, this, [this, i] { setDir(i); });
        connect(row.reset, &QPushButton::clicked, this, [this, i] { resetDir(i); });
        connect(row.test, &QPushButton::clicked, this, [this, i] { testDir(i); });
        connect(row.text, &QLineEdit::textChanged, this, &frmSettingsGameDirectories::showButtons);
        // The list copies bare pointers; the widgets themselves belong to their Qt parents.
        rows_.append(row);
    }
    lblTestResult = new QLabel(this);
    lblTestResult->setObjectName(QStringLiteral("lblTestResult"));
    // A start error is shown literally: its line break stays, and a "<" in it is not taken for
    // markup.
    lblTestResult->setTextFormat(Qt::PlainText);
    lblTestResult->setWordWrap(true);
    layout->addWidget(lblTestResult);
    cmdAutoDetect = new QPushButton(QStringLiteral("Auto-detect installed games"), this);
    cmdAutoDetect->setObjectName(QStringLiteral("cmdAutoDetect"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAutoDetect);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdAutoDetect, &QPushButton::clicked, this, &frmSettingsGameDirectories::cmdAutoDetect_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // No text has changed since the signals were connected, so the buttons get their first state
    // here.
    showButtons();
}

void frmSettingsGameDirectories::Register() {
    DialogRegistry::RegisterFactory(
        QStringLiteral("frmSettingsGameDirectories"),
        [](QWidget* parent) -> QDialog* { return new frmSettingsGameDirectories(parent); });
}

// Stores nothing itself; cmdAutoDetect_Click does that. Because insert replaces an earlier entry,
// a game whose folder comes both from its own key and from its expansion's gets the one that
// stands later in Clients().
QHash<QString, QString> frmSettingsGameDirectories::DetectFolders(const modRegedit::Registry& registry) {
    QHash<QString, QString> found;
    for (const GameLaunch::Client& client : GameLaunch::Clients()) {
        const QString key = QLatin1String(client.game().registryKey);
        if (!registry.KeyExists(key)) continue;
        const QVariant install = registry.ReadValue(key, QStringLiteral("InstallPath"));
        // A number, or no value at all, names no folder.
        if (install.typeId() != QMetaType::QString) continue;
        const QString local = registry.LocalPath(install.toString());
        if (local.isEmpty()) continue;
        found.insert(QLatin1String(client.code), Folder(local));
        // An expansion's folder is its game's folder too.
        if (const char* base = client.game().expansionOf) found.insert(QLatin1String(base), Folder(local));
    }
    return found;
}

void frmSettingsGameDirectories::cmdAutoDetect_Click() {
    const QHash<QString, QString> found = DetectFolders(modRegedit::WineRegistry());
    const auto clients = GameLaunch::Clients();
    for (int i = 0; i < int(clients.size()); ++i) {
        const auto folder = found.constFind(QLatin1String(clients[i].code));
        // A client that was not found keeps its present folder, on screen and in the preferences.
        if (folder == found.constEnd()) continue;
        rows_[i].text->setText(*folder);
        Preferences::Write(*clients[i].game().joinFolder, *folder);
    }
}

void frmSettingsGameDirectories::setDir(int i) {
    const GameLaunch::Client& client = GameLaunch::Clients()[i];
    const QString exe = QLatin1String(client.game().clientExecutable);
    // startIn is empty until this row has been reset in this dialog; until then browsing begins at
    // the prefix's C drive.
    const QString startIn =
        rows_[i].startIn.isEmpty() ? modRegedit::WineRegistry().DriveC() : rows_[i].startIn;
    const QString file =
        Prompt::OpenFile(QStringLiteral("Locate me to ") + exe, startIn,
                         QStringLiteral("%1 executable (%2)").arg(QLatin1String(client.filterName), exe));
    if (file.isEmpty()) return; // cancelled: the folder stays as it was
    const QString folder = Folder(QFileInfo(file).path());
    rows_[i].text->setText(folder);
    Preferences::Write(*client.game().joinFolder, folder);
}

void frmSettingsGameDirectories::resetDir(int i) {
    // Must be saved before the clear, so that the next Set opens at the folder just removed.
    rows_[i].startIn = rows_[i].text->text();
    rows_[i].text->clear();
    rows_[i].set->setEnabled(true);
    rows_[i].reset->setEnabled(false);
    Preferences::Write(*GameLaunch::Clients()[i].game().joinFolder, QString());
}

void frmSettingsGameDirectories::testDir(int i) {
    const GameLaunch::Launch launch = GameLaunch::TestStart(GameLaunch::Clients()[i]);
    lblTestResult->setText(launch.started() ? QStringLiteral("Started.")
                                            : launch.title + QLatin1Char('\n') + launch.text);
}

void frmSettingsGameDirectories::showButtons() {
    for (Row& row : rows_) {
        // Set is off while a folder is present, so changing one by hand takes a Reset first.
        const bool empty = row.text->text().isEmpty();
        row.set->setEnabled(empty);
        row.reset->setEnabled(!empty);
        row.test->setEnabled(!empty);
    }
}
