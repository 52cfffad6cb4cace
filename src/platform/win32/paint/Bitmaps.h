#pragma once
// Pictures shown by images: bitmap resources of the program, looked up by name.
#include <windows.h>

#include <string>

// The program's bitmap resource `name` ("AB", "RUB10"), loaded on first use and kept; nullptr
// when there is none. Never delete the handle.
HBITMAP ResourceBitmap(const std::string& name);

// Width and height of a bitmap in pixels.
SIZE BitmapSize(HBITMAP bitmap);
