#pragma once
// Opens the PunkBuster dialog a player list asks for: fills its fields as
// the request says and shows it modally.
#include "server/PunkBusterRequest.h"

class QWidget;

namespace PunkBusterDialogs {

void Open(const PunkBusterDialogRequest& request, QWidget* parent);

} // namespace PunkBusterDialogs
