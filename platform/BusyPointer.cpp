/*
 * Counts the open Scopes, so nested ones change the pointer only at the outermost start and end.
 */
#include "platform/BusyPointer.h"

namespace BusyPointer {

namespace {
Show g_show = nullptr;
int g_open = 0;
} // namespace

void SetShow(Show show) {
    g_show = show;
}

Scope::Scope() {
    if (g_open++ == 0 && g_show) g_show(true);
}

Scope::~Scope() {
    if (--g_open == 0 && g_show) g_show(false);
}

} // namespace BusyPointer
