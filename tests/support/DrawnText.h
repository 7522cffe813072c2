#pragma once
// The text a widget shows as Qt draws it, for tests that check that outside
// text reaches the screen as written.
#include <QString>

class QWidget;

// A caption of a button, menu item or tab as drawn: "&&" shows as "&", a lone
// "&" marks the next character as the mnemonic and does not show.
QString DrawnMnemonicText(const QString& text);

// The text of a label (rich text as its plain text) or a button, as drawn.
QString DrawnText(const QWidget* widget);
