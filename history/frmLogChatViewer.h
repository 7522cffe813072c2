#pragma once
// The viewer of the chat text logs: one modeless window. Its text and open
// dialog come with the viewer itself; until then it opens empty.
#include <QDialog>

class frmLogChatViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmLogChatViewer(QWidget* parent = nullptr);
};
