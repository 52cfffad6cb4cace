#pragma once
// Pictures shown by images, drawn by the program for the window's pixels per inch, and the
// program's icon at the sizes the window shows it.
#include <windows.h>

#include <string>

// The picture `name` ("AB", "RUB10") drawn for `dpi`: drawn when first asked for and kept
// while pictures are asked for at that dpi; nullptr for a name no picture has. Asking at
// another dpi lets the kept ones go, so a handle lasts until then. Never delete it.
HBITMAP PictureBitmap(const std::string& name, int dpi);

// Width and height of a bitmap in pixels.
SIZE BitmapSize(HBITMAP bitmap);

// The program's icon (the resource MAINICON of `instance`) at `size` pixels: the image drawn
// for that size, or Windows' nearest; loaded once a size and kept for the run. Never destroy it.
HICON ProgramIcon(HINSTANCE instance, int size);

// Gives `window` the program's icon (the resource MAINICON of `instance`) at the sizes Windows
// shows a window's icons at `dpi`: the small one in its title bar, the large one in Alt+Tab
// and the taskbar, each as drawn for that size. The icons are kept for the run.
void ShowProgramIcons(HINSTANCE instance, HWND window, int dpi);
