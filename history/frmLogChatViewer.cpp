/*
 * Makes an empty dialog with a title and a starting size.
 */
#include "history/frmLogChatViewer.h"

frmLogChatViewer::frmLogChatViewer(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Log Viewer"));
    resize(640, 420);
}
