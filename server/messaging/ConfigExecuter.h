#pragma once
// The config executer of a server window: asks the server for its config
// files ("dir / cfg") on a channel of its own, so that the console keeps
// what it shows, and reads the listing a second after the question left.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class ServerConnection;

class ConfigExecuter : public QObject {
    Q_OBJECT
public:
    ConfigExecuter(ServerConnection* connection, QObject* parent);

    // Asks for the listing; tmrExecuterSet runs from when the question left.
    // A listing still awaited goes: its late replies never count.
    void RetrieveConfigs();
    // Fills the config list from the reply to "dir / cfg", once, a second
    // after the question left.
    void tmrExecuterSet_Timer();

    QTimer tmrExecuterSet;
    QString txtExecuterConfigs; // the listing the last fill read

signals:
    // The config files the last listing named.
    void configListFilled(const QStringList& entries);

private:
    ServerConnection* connection_;
};
