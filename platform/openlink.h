// Opening a web link in the desktop's default browser.
#pragma once

// Starts xdg-open with the link as its one argument, without a shell, and does not wait for it (a
// background thread reaps it). True when the opener could be started. The caller decides which links
// may be opened.
bool OpenLinkInBrowser(const char* url);
