/*
 * Builds the exit question and wires its answers: Yes closes the box and then has the main window
 * run the exit, No only closes it.
 */
#include "shell/frmExit.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "shell/frmMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmExit::frmExit(QWidget* parent) : QDialog(parent) {
    setObjectName("frmExit");
    setWindowTitle(QString::fromLatin1(App::ProductName));
    // Closing deletes the dialog, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    lblExit = new QLabel(QStringLiteral("Exit %1").arg(App::ProductName));
    lblExit->setObjectName("lblExit");
    QFont bold = lblExit->font();
    bold.setBold(true);
    lblExit->setFont(bold);
    lblSure = new QLabel(QStringLiteral("Are you sure you want to exit?"));
    lblSure->setObjectName("lblSure");
    cmdYes = new QPushButton(QStringLiteral("Yes"));
    cmdYes->setObjectName("cmdYes");
    cmdNo = new QPushButton(QStringLiteral("No"));
    cmdNo->setObjectName("cmdNo");
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(cmdYes);
    h->addWidget(cmdNo);
    v->addWidget(lblExit);
    v->addWidget(lblSure);
    // The buttons get the dialog as parent only here, when their row joins its layout.
    v->addLayout(h);
    modMultiLanguage::ApplyLanguage(this);
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        // Deletion waits for the event loop, so this handler can still finish.
        close();
        if (auto* main = frmMain::instance()) main->ExitVantor();
    });
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::close);
}
