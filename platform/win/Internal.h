// Helpers shared by the window system's own source files.
#pragma once

#include "platform/win/Window.h"

#include <memory>
#include <string>
#include <string_view>

namespace win {

bool EqualsNoCase(std::string_view a, std::string_view b);
// A menu or control text without its "&" markers and without the accelerator after a tab.
std::string StripMnemonic(std::string_view text);
bool IsInputMessage(UINT message);
bool IsMouseMessage(UINT message);
bool IsKeyMessage(UINT message);

std::unique_ptr<Window> MakePopupMenuWindow();
std::unique_ptr<Window> MakeStaticWindow();

// The character a key makes with the shift and control states, 0 for none.
char CharFromKey(UINT vk, bool shift, bool ctrl);

} // namespace win
