#pragma once
// Makes every game and settings dialog known to DialogRegistry by its name,
// so that the ribbon, the tray menu and the console's "/open form" open it.
// Runs at start; more calls change nothing.
void RegisterDialogs();
