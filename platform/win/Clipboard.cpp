// The clipboard: opened by one thread at a time, owned by the window that emptied it, holding text
// and bitmaps.
#include "platform/win/Desktop.h"

namespace win {

// Keeps the clipboard as a format-keyed map of text or bitmap data, open to one thread at a time.
// OpenClipboard records the opener window, EmptyClipboard clears the map and makes that opener the
// owner, and the set and get calls work only for the thread that holds it open. SetClipboardText
// runs open, empty, set and close in one call.
bool Desktop::OpenClipboard(HWND owner)
{
    // The same thread may open it again, which only replaces the opener.
    if (m_clipboardOpen && m_clipboardThread != m_currentThread)
        return false;
    if (owner && !IsWindow(owner))
        return false;
    m_clipboardOpen = true;
    m_clipboardThread = m_currentThread;
    m_clipboardOpener = owner;
    return true;
}

bool Desktop::CloseClipboard()
{
    if (!m_clipboardOpen || m_clipboardThread != m_currentThread) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    m_clipboardOpen = false;
    return true;
}

bool Desktop::EmptyClipboard()
{
    if (!m_clipboardOpen || m_clipboardThread != m_currentThread) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    m_clipboard.clear();
    m_clipboardOwner = m_clipboardOpener;
    return true;
}

bool Desktop::SetClipboardData(UINT format, ClipboardData data)
{
    if (!m_clipboardOpen || m_clipboardThread != m_currentThread) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    bool isText = std::holds_alternative<std::string>(data);
    // Bitmap formats need non-string data and every other format a string, so CF_TEXT with
    // non-string data is refused.
    if ((format == CF_BITMAP || format == CF_DIB) == isText) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    m_clipboard[format] = std::move(data);
    return true;
}

std::optional<ClipboardData> Desktop::GetClipboardData(UINT format) const
{
    if (!m_clipboardOpen || m_clipboardThread != m_currentThread)
        return std::nullopt;
    auto it = m_clipboard.find(format);
    if (it == m_clipboard.end())
        return std::nullopt;
    return it->second;
}

// Neither this nor GetClipboardText checks that the clipboard is open.
bool Desktop::IsClipboardFormatAvailable(UINT format) const { return m_clipboard.contains(format); }

bool Desktop::SetClipboardText(const std::string& text)
{
    // An open that this thread already holds is reused and left open.
    bool wasOpen = m_clipboardOpen && m_clipboardThread == m_currentThread;
    if (!wasOpen && !OpenClipboard(0))
        return false;
    EmptyClipboard();
    SetClipboardData(CF_TEXT, text);
    if (!wasOpen)
        CloseClipboard();
    return true;
}

std::optional<std::string> Desktop::GetClipboardText() const
{
    auto it = m_clipboard.find(CF_TEXT);
    if (it == m_clipboard.end())
        return std::nullopt;
    return std::get<std::string>(it->second);
}

} // namespace win
