// The send-keys notation: "+" Shift, "^" Ctrl, "%" Alt, "~" Enter, "{NAME}" or "{NAME n}" for a
// named or repeated key, parentheses to hold modifiers over a group ("+(abc)").
#pragma once

#include "platform/win/Types.h"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct KeyStroke {
    UINT vk = 0;
    bool up = false;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The key presses and releases a text stands for, in order; the error names the position and
// what was wrong.
std::expected<std::vector<KeyStroke>, std::string> ParseSendKeys(std::string_view keys);

} // namespace win
