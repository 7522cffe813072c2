#pragma once
// The chat client of one server window: chatlet, started in the profile's
// Chat folder with its option file, and ended with the window's chat. Its
// output goes nowhere (an unread pipe would fill and stall it) unless it is
// started to be watched; then a plain-text window shows it.
//
// Nothing here waits: a start reports through started() or startFailed()
// (at the latest when its deadline passes), and a stop asks the client to
// end and kills it after a short grace, while the window goes on.
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTimer>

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
    // output window closes. The start ends with started() or startFailed().
    void Start(const QString& program, const QString& folder, const QString& optionFile, bool watched,
               QWidget* outputOwner);

    // Ends the client: asked to end, and killed when it has not after a
    // short grace; it says nothing more. Returns at once; nothing happens
    // when none runs.
    void Stop();

    // A client has been started (it may still be starting) and not stopped.
    bool Running() const;
    bool Starting() const { return process_ && starting_; }
    qint64 ProcessId() const;
    QPlainTextEdit* OutputWindow() const { return output_; }

    // A start that has not reported by this deadline (single shot, 5 s)
    // fails; tests move it on.
    QTimer tmrStart;

    // For tests: a step the child runs just before it becomes chatlet (the
    // start waits for it: it must return at once). nullptr: none.
    static void SetBeforeExec(void (*step)());

signals:
    // The client of the last Start runs.
    void started();
    // The client of the last Start could not start: why.
    void startFailed(const QString& why);
    // The client ended by itself after it had started; a client that Stop
    // ended or a new Start replaced says nothing. exitCode is its own, or
    // the signal that ended it.
    void ended(int exitCode);

private:
    void showOutput(QProcess* process);
    void processStarted(QProcess* process);
    void processError(QProcess* process);
    void processFinished(QProcess* process, int exitCode);
    void deadline();
    void failStart(const QString& why);
    // Lets a client go without waiting for it: asked to end (killed at once
    // when it never started), killed after the grace, deleted once it ended.
    static void letGo(QProcess* process);

    QProcess* process_ = nullptr;
    bool starting_ = false;
    QPointer<QPlainTextEdit> output_;
};
