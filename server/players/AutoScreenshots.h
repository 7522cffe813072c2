#pragma once
// PunkBuster's automatic screenshots on a server window's server: switches
// them and reads back whether PunkBuster takes them by itself.
#include <QObject>
#include <QString>
#include <QTimer>

class ReplyChannel;
class ServerConnection;

class AutoScreenshots : public QObject {
    Q_OBJECT
public:
    AutoScreenshots(ServerConnection* connection, QObject* parent);

    // Switches the server's automatic screenshots, then asks the state on a
    // channel of its own: the question leaves after the switch, as the
    // server's queue lets it, and the answer is read half a second after it
    // left.
    void SwitchAutoScreenshots(bool on);
    // Reads whether PunkBuster takes screenshots by itself from the reply
    // buffer, once, after the question left.
    void tmrPB_AutoSS_Timer();

    QTimer tmrPB_AutoSS;
    bool bPB_AutoSS = false;                        // PunkBuster takes screenshots by itself
    ReplyChannel* autoScreenshotsChannel = nullptr; // the state's question and answer
    QString PBGetSS;                                // the slot of the last screenshot asked for

signals:
    // bPB_AutoSS changed by the server's answer.
    void changed();

private:
    ServerConnection* connection_;
};
