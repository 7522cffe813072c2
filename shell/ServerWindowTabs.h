#pragma once
// Gives the server window its chat and history tabs and the log windows its
// Logger tab opens. Runs before the first server window is made; more calls
// change nothing.
void InstallServerWindowTabs();
