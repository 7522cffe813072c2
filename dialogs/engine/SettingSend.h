#pragma once
// How a settings dialog sends one row's command for its control's value
// through the server window it works on: a plain command through the
// window's connection, or an announced change the players hear of, owned by
// the window.
#include "dialogs/engine/ChangeSender.h"
#include "dialogs/engine/ServerVariables.h"
#include "server/ServerWindows.h"

namespace SettingSend {

// Sends through the window, which is open as it starts; false when the
// value sends nothing. told (if any) hears how it ended: applied, not
// applied or refused; a window being taken down (it ends its actions as it
// goes) tells nothing.
bool Send(const ServerWindow& w, const ServerVariables::Setting& row,
          const ServerVariables::ControlValue& value, const ChangeSender::Told& told);

} // namespace SettingSend
