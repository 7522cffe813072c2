#pragma once
// The two log viewers: one window each that shows one text log, whole, read
// once when it is opened. "CoD Vantor Mirevane" opens the chat text logs
// of Logs/IngameChat, "CoD Vantor Quorvane" the status logs of Logs/Status.
// They differ only in their row of constants.
#include <QDialog>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QLabel;

class frmLogViewer : public QDialog {
    Q_OBJECT
public:
    struct Kind {
        const char* name = ""; // the window's name
        const char* caption = "";
        const char* openCaption = ""; // the File menu's open entry
        const char* filter = "";      // the open dialog's file kinds
        const char* folder = "";      // where the open dialog starts, in the program folder
        int width = 0, height = 0;    // the first size, in twips
    };
    static const Kind StatusLogs; // frmLogViewer
    static const Kind ChatLogs;   // frmLogChatViewer

    frmLogViewer(const Kind& kind, QWidget* parent = nullptr);

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction *mnuOpen = nullptr, *mnuExit = nullptr;
    QPlainTextEdit* rtb1 = nullptr;
    QStatusBar* sb1 = nullptr;
    QLabel *sb1Panel1 = nullptr, *sb1Panel2 = nullptr;

    // "File" > open: asks for a file and shows its text in place of the
    // text before; a cancelled dialog changes nothing.
    void mnuOpen_Click();
    // Shows a text as the window's content: Rich Text Format as its text.
    void ShowText(const QString& text);
    // Shows a log file's text with its name in the first panel.
    void ShowLog(const QString& name, const QString& file);
    // Where the open dialog starts.
    QString Folder() const;

private:
    const Kind& kind_;
};
