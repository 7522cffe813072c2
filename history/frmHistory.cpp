/*
 * Builds a read-only text window with a Close button and keeps it to one instance. The constructor
 * is private, so callers go through Open: it asks Instance for a tracked window and brings that
 * forward, or else makes, tracks and shows a new one. The text itself is put into txtHistory from
 * outside.
 */
#include "history/frmHistory.h"

#include "core/DialogRegistry.h"
#include "core/modFormControls.h"
#include "core/modOnTop.h"
#include "platform/FixedPitchFont.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmHistory::frmHistory(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("History"));
    setFont(QFont(QStringLiteral("Verdana")));
    setModal(false);
    // Closing deletes the window, so a pointer kept by a caller dies with it; ask Instance again.
    setAttribute(Qt::WA_DeleteOnClose);
    txtHistory = Named(new QPlainTextEdit, "txtHistory");
    txtHistory->setReadOnly(true);
    // The labels of the details are padded to line up.
    txtHistory->setFont(FixedPitchFont::Font());
    txtHistory->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdClose = Named(new QPushButton(QStringLiteral("Close")), "cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->addWidget(txtHistory, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(cmdClose);
    v->addLayout(h);
    // 5415 x 2910 twips.
    resize(361, 194);
}

frmHistory* frmHistory::Instance() {
    return qobject_cast<frmHistory*>(DialogRegistry::Find(QStringLiteral("frmHistory")));
}

frmHistory* frmHistory::Open(QWidget* parent) {
    // The parent given counts only for a new window: an open one keeps the parent it was made
    // with.
    if (frmHistory* open = Instance()) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* window = new frmHistory(parent);
    DialogRegistry::Track(window);
    window->show();
    modOnTop::SetTopMost(window, true);
    return window;
}
