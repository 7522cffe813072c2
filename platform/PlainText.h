#pragma once
// Texts shown as they stand. A tool tip has no text format of its own: Qt
// reads one that looks like markup as markup, so a tip that can hold text
// from a file, a profile or a server goes through ToolTip.
#include <QString>

namespace PlainText {

// The tip unchanged when Qt would show it as it stands anyway; otherwise
// the markup that shows it literally.
QString ToolTip(const QString& text);

// A caption for a widget that takes "&" as its mnemonic marker (buttons,
// check boxes, menu entries, tabs), so that it shows as written.
QString Caption(const QString& text);

} // namespace PlainText
