/*
 * Lets the admin pick profiles and hands the ban of one player on their servers to a
 * MultiServerBanRun. A click on Ban collects the selected names, starts the run and locks the
 * button; the run's signals then move the bar and finally reach showRunEnding, which makes the
 * dialog ready for another run. The state they share is run_: set while a run is under way and
 * null otherwise, it steers the click, the closing and the destructor.
 */
#include "punkbuster/frmPunkbusterBanMultiple.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "punkbuster/MultiServerBanRun.h"
#include "punkbuster/PunkBusterDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmPunkbusterBanMultiple::frmPunkbusterBanMultiple(const MultiServerBan::Player& player, QWidget* parent)
    : QDialog(parent), player_(player) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmPunkbusterBanMultiple"));
    setWindowTitle(QStringLiteral("Ban on multiple servers"));
    lblBan = modFormControls::NamedLabel("lblBan", "");
    lstProfiles = Named(new QListWidget, "lstProfiles");
    lstProfiles->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdBan = Named(new QPushButton(QStringLiteral("Ban")), "cmdBan");
    cmdClose = Named(new QPushButton(QStringLiteral("Close")), "cmdClose");
    pbBan = Named(new QProgressBar, "pbBan");
    pbBan->setTextVisible(false);
    pbBan->setValue(0);
    lblWinsockStatus = modFormControls::NamedLabel("lblWinsockStatus", "");
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblBan);
    v->addWidget(lstProfiles, 1);
    v->addWidget(pbBan);
    auto* h = new QHBoxLayout;
    h->addWidget(lblWinsockStatus, 1);
    h->addWidget(cmdBan);
    h->addWidget(cmdClose);
    v->addLayout(h);
    resize(360, 300);
    // With no profiles the warning comes up while the constructor still runs, before the opener
    // has a dialog to show. The dialog is built all the same, and a click on Ban then stops at the
    // check for an empty selection.
    const QStringList profiles = MultiServerBan::ProfileNames();
    lstProfiles->addItems(profiles);
    if (profiles.isEmpty())
        Prompt::MsgBox(modMultiLanguage::Text(QStringLiteral("frmProfileEdit"), QStringLiteral("NoProfiles"),
                                              QStringLiteral("No profiles")) +
                           QStringLiteral(" \r") + App::Path() + QStringLiteral("/Profiles"),
                       Prompt::Buttons::Ok, Prompt::Icon::Warning, QLatin1String(App::ProductName));
    modMultiLanguage::ApplyLanguage(this);
    // Who is about to be banned, as the opener named him.
    lblBan->setText(QStringLiteral("You are about to ban \"") + player_.name + QStringLiteral("\" on:"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBan, &QPushButton::clicked, this, &frmPunkbusterBanMultiple::cmdBan_Click);
}

frmPunkbusterBanMultiple::~frmPunkbusterBanMultiple() {
    // The run ends with the dialog; the dialog's controls hear nothing of it.
    if (run_) run_->disconnect(this);
}

MultiServerBanRun* frmPunkbusterBanMultiple::Run() const {
    return run_;
}

void frmPunkbusterBanMultiple::cmdBan_Click() {
    // A set run_ means a run is still going; a second one would overwrite the pointer by which
    // closing cancels the first.
    if (run_) return;
    QStringList profiles;
    for (int i = 0; i < lstProfiles->count(); ++i)
        if (lstProfiles->item(i)->isSelected()) profiles << lstProfiles->item(i)->text();
    if (profiles.isEmpty()) return;
    // Values from a server or typed by hand never change the command.
    if (!PunkBusterDialogs::FitOrWarn({player_.guid, player_.name, player_.address})) return;
    // Each run reports on its own servers only.
    run_ = new MultiServerBanRun(player_, profiles, this);
    connect(run_, &MultiServerBanRun::progressed, this, [this](int done, int servers) {
        pbBan->setRange(0, servers);
        pbBan->setValue(done);
    });
    // The lambda keeps its own plain pointer to the run, because showRunEnding clears run_ first
    // and still needs the results afterwards.
    connect(run_, &MultiServerBanRun::ended, this,
            [this, run = run_.data()](const RconAction::Result& result) {
                showRunEnding(*run, result.ending == RconAction::Ending::Sent);
            });
    // The lock and the status text come before Start, so that an ending reported during Start is
    // not overwritten by them.
    cmdBan->setEnabled(false);
    lblWinsockStatus->setText(QStringLiteral("Processing..."));
    run_->Start();
}

void frmPunkbusterBanMultiple::showRunEnding(const MultiServerBanRun& run, bool toTheEnd) {
    run_ = nullptr;
    pbBan->setValue(0);
    lblWinsockStatus->clear();
    cmdBan->setEnabled(true);
    // A run that ended in any way other than Sent resets the controls but shows no summary.
    if (!toTheEnd) return;
    Prompt::Request summary;
    summary.text = MultiServerBan::Summary(run.Results());
    summary.icon = Prompt::Icon::Warning;
    summary.title = QLatin1String(App::ProductName);
    Prompt::Open(summary, this, [](const Prompt::Reply&) {});
}

void frmPunkbusterBanMultiple::done(int result) {
    // The run is cancelled before the base class closes the dialog, whichever button or key closed
    // it.
    if (run_) run_->Cancel();
    QDialog::done(result);
}
