#pragma once
// Actions of the command table for the Tools popup, the Console, Ingame
// Chat, Preferences, Messages and Join Game tabs. Each takes one call of the
// frame and says how it ends.
#include "ribbon/RibbonCommand.h"

namespace RibbonActions {

// The switches: the tick the update handler showed, inverted into the key.
RibbonEnd Toggle(const RibbonCommand& c);
// The console's status refresh: the switch, then the active window's timer.
RibbonEnd StatusRefresh(const RibbonCommand& c);
RibbonEnd StatusInterval(const RibbonCommand& c);
// The chat monitor's tag switch, reloaded into the active window at once.
RibbonEnd ChatTagSwitch(const RibbonCommand& c);

// The console and chat boxes: copy, clear, select all, size and colours.
RibbonEnd CopyPane(const RibbonCommand& c);
RibbonEnd ClearPane(const RibbonCommand& c);
RibbonEnd SelectAllPane(const RibbonCommand& c);
RibbonEnd PaneFontSize(const RibbonCommand& c);
RibbonEnd PaneColour(const RibbonCommand& c);
RibbonEnd ChatSettings(const RibbonCommand& c);

RibbonEnd Language(const RibbonCommand& c);
RibbonEnd PrivateMessageColour(const RibbonCommand& c);
RibbonEnd StartGameClient(const RibbonCommand& c);

// Tools popup.
RibbonEnd AlwaysOnTop(const RibbonCommand& c);
RibbonEnd LoadOnStartup(const RibbonCommand& c);
RibbonEnd Ostrelle(const RibbonCommand& c);
RibbonEnd ImportAdminControlFile(const RibbonCommand& c);
RibbonEnd ShortkeysSetup(const RibbonCommand& c);

// Opens a window by name, modal or not; one that cannot be made yet says so.
void OpenByName(const RibbonCommand& c, const QString& name, bool modal);

} // namespace RibbonActions
