#pragma once
// The chat client of one server window: chatlet, started in the profile's
// Chat folder with its option file, and ended with the window's chat. Its
// output goes nowhere (an unread pipe would fill and stall it) unless it is
// started to be watched; then a plain-text window shows it.
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

class QProcess;
class QWidget;

class ChatletProcess : public QObject {
    Q_OBJECT
public:
    explicit ChatletProcess(QObject* parent = nullptr);
    ~ChatletProcess() override;

    // Starts program in folder with "ini=<optionFile>" and no input. A
    // running client is stopped first. With watched its output appears
    // in a window of its own (owned by outputOwner); otherwise an earlier
    // output window closes. False when the client did not start;
    // StartError() then says why.
    bool Start(const QString& program, const QString& folder, const QString& optionFile, bool watched,
               QWidget* outputOwner);

    // Ends the client: asked to end, killed after a short grace, waited
    // for. Nothing happens when none runs.
    void Stop();

    bool Running() const;
    qint64 ProcessId() const;
    QString StartError() const { return startError_; }
    QPlainTextEdit* OutputWindow() const { return output_; }

signals:
    // The client ended by itself (or could not start) after a successful
    // Start; a client that Stop ended or a new Start replaced says nothing.
    // exitCode is its own, or the signal that ended it.
    void ended(int exitCode);

private:
    void showOutput(QProcess* process);

    QProcess* process_ = nullptr;
    QPointer<QPlainTextEdit> output_;
    QString startError_;
};
