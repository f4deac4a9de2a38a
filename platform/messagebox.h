// Error message boxes for start-up failures; headless runs get the text on stderr only.
#pragma once

// Writes "caption: text" to stderr, then shows a modal error box when a display is available.
// Without a display (no DISPLAY or WAYLAND_DISPLAY) it returns at once.
void ShowErrorMessageBox(const char* caption, const char* text);
