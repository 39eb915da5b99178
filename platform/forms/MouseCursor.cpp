/*
 * Finds the custom cursor picture that applies at the pointer, optionally painting it onto a
 * screen bitmap. The window with mouse capture wins over the window under the pointer. That
 * window's process leads to its Program and then to the control. A non-default
 * Screen.MousePointer, or a control not set to vbCustom, means a stock pointer, reported as null.
 */
#include "platform/forms/MouseCursor.h"

#include "platform/forms/Control.h"
#include "platform/forms/Program.h"

namespace forms {

CursorPicture CursorShown(const win::Desktop& desktop)
{
    win::HWND window = desktop.GetCapture();
    if (!window)
        window = desktop.WindowFromPoint(desktop.CursorPos());
    if (!window)
        return nullptr;
    win::ProcessId process {};
    desktop.GetWindowThreadProcessId(window, &process);
    Program* program = Program::Of(desktop, process);
    if (program && program->GetScreen().MousePointer() != vbDefault)
        return nullptr; // Screen.MousePointer overrides every control's
    Control* control = program ? program->ControlFromWindow(window) : nullptr;
    // Windows that belong to no known program or control also give null.
    if (!control || control->MousePointer() != vbCustom)
        return nullptr;
    return control->MouseCursor();
}

bool DrawCursorShown(const win::Desktop& desktop, gfx::Bitmap& screen)
{
    CursorPicture cursor = CursorShown(desktop);
    if (!cursor)
        return false;
    win::Point at = desktop.CursorPos();
    gfx::DrawCursor(screen, *cursor, at);
    return true;
}

} // namespace forms
