#pragma once
// A window in which an FTP login is typed: the remote folder picker browses
// the server with the login as it stands and puts the folder chosen there
// back into the window.
#include "punkbuster/FtpTools.h"

#include <QDialog>
#include <QString>

class FtpLoginDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // The access as typed now (saved or not).
    virtual FtpTools::Access TypedAccess() const = 0;
    // The folder chosen for "BAN" (the 'Main' folder) or "PB"; any other
    // kind takes nothing.
    virtual void TakeFolder(const QString& kind, const QString& folder) = 0;
};
