#pragma once
// Gives the server window its chat and history tabs. Runs before the first
// server window is made; more calls change nothing.
void InstallServerWindowTabs();
