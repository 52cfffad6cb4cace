#pragma once
// The program keeps text as UTF-8; every Win32 call takes UTF-16, so "руб." survives any
// Windows code page.
#include <string>

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
