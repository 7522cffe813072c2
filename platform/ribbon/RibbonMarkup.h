#pragma once
// The captions of the ribbon's elements as widgets show them.
#include <QString>

// Our small caption markup (TextBlock, Bold, LineBreak) as Qt rich text.
// Nothing else in it is markup: any other tag and all text show as written
// (the entities &lt; &gt; &amp; &quot; &apos; stand for their characters).
// A caption that is no markup shows as written.
QString RibbonMarkupToRichText(const QString& markup);

// A caption for a widget that takes "&" as a mnemonic marker (buttons, check
// boxes, menu items, tabs), so that it shows as written.
QString RibbonWidgetCaption(const QString& caption);
