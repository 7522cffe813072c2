// Player lists of the server window: the PunkBuster list query.
#include "server/frmMainSub.h"

#include "core/modDoEvent.h"

#include <QCursor>
#include <QGuiApplication>

void frmMainSub::cmdPlayerlistPBGetInfo_Click() {
    GetPlayerListPB();
}

QString frmMainSub::GetPlayerListPB() {
    sPlayerlistBuffer.clear();
    SendForPlayerlist(QStringLiteral("pb_sv_plist"));
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QPointer<frmMainSub> self(this);
    modDoEvent::WaitSeconds(1);
    QGuiApplication::restoreOverrideCursor();
    if (!self) return {};
    const QString reply = sPlayerlistBuffer;
    ParsePlayerListReply();
    return reply;
}

void frmMainSub::ParsePlayerListReply() {}

void frmMainSub::GetPlayerlistForCommunication() {}

void frmMainSub::WritePlayerlistKickHistory(const QString&, const QString&, const QString&, const QString&,
                                            const QString&, const QString&, const QString&, const QString&) {}
