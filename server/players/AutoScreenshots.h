#pragma once
// PunkBuster's automatic screenshots on a server window's server: switches
// them and reads back whether PunkBuster takes them by itself.
#include <QObject>
#include <QString>

class ServerConnection;

class AutoScreenshots : public QObject {
    Q_OBJECT
public:
    AutoScreenshots(ServerConnection* connection, QObject* parent);

    // Switches the server's automatic screenshots, then asks the state: the
    // question leaves after the switch, as the server's queue lets it, and
    // its reply says what the state is.
    void SwitchAutoScreenshots(bool on);
    // Reads whether PunkBuster takes screenshots by itself from a reply to
    // "PB_SV_AutoSs"; a reply that does not say keeps what was known.
    void ReadState(const QString& reply);

    bool bPB_AutoSS = false; // PunkBuster takes screenshots by itself
    QString PBGetSS;         // the slot of the last screenshot asked for

signals:
    // bPB_AutoSS changed by the server's answer.
    void changed();

private:
    ServerConnection* connection_;
};
