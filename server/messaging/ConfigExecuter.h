#pragma once
// The config executer of a server window: asks the server for its config
// files ("dir / cfg") quietly, so that the console keeps what it shows, and
// fills the list from the reply.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class RconAction;
class ServerConnection;

class ConfigExecuter : public QObject {
    Q_OBJECT
public:
    ConfigExecuter(ServerConnection* connection, QObject* parent);
    ~ConfigExecuter() override;

    // Asks for the listing. A listing still awaited goes: its reply never
    // counts.
    void RetrieveConfigs();
    // Fills the config list from a reply to "dir / cfg" (empty: nothing came).
    void FillConfigs(const QString& reply);

    QString txtExecuterConfigs; // the listing the last fill read

signals:
    // The config files the last listing named.
    void configListFilled(const QStringList& entries);

private:
    ServerConnection* connection_;
    QPointer<RconAction> listing_; // the listing awaited
};
