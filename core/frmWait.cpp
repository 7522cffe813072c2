/*
 * Builds a small notice with two labels and a bar, and reports once when the admin closes it.
 * Closing a visible box by hand and through End both arrive in reject. The ended_ flag there
 * decides whether backedOut is sent.
 */
#include "core/frmWait.h"

#include "core/modMultiLanguage.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <utility>

frmWait::frmWait(Kind kind, QWidget* parent) : QDialog(parent) {
    setObjectName(kind == Kind::Retrieving ? "frmWaitRetrieving" : "frmWaitProfile");
    setWindowTitle(QStringLiteral("Please wait..."));
    setModal(false);
    auto* v = new QVBoxLayout(this);
    lblPleaseWait = new QLabel(QStringLiteral("Please wait..."));
    lblPleaseWait->setObjectName("lblPleaseWait");
    QFont bold = lblPleaseWait->font();
    bold.setBold(true);
    lblPleaseWait->setFont(bold);
    lblRetrieving = new QLabel(kind == Kind::Retrieving ? QStringLiteral("Retrieving info from the server!")
                                                        : QStringLiteral("Loading profile!"));
    lblRetrieving->setObjectName("lblRetrieving");
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");
    // Equal limits of 0 make the bar show plain busy movement instead of a share done.
    ProgressBar1->setRange(0, 0);
    v->addWidget(lblPleaseWait);
    v->addWidget(lblRetrieving);
    v->addWidget(ProgressBar1);
    setMinimumWidth(280);
    if (kind == Kind::Retrieving)
        modMultiLanguage::ApplyLanguage(this);
    else
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The flag is set before close(), because closing a visible dialog runs reject, which would
// otherwise send backedOut for a wait that ended by itself.
void frmWait::End() {
    ended_ = true;
    close();
}

void frmWait::reject() {
    QDialog::reject();
    // Closed by the admin: told once; an End meanwhile tells nothing.
    if (!std::exchange(ended_, true)) emit backedOut();
}
