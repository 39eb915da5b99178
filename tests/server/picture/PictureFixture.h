// The whole system for the picture tools' tests, with a test-pattern window on which every pixel
// of the screen has a colour of its own, so that a copy of the screen shows where it came from.
#pragma once

#include "platform/forms/PictureBox.h"
#include "platform/win/Paint.h"
#include "server/picture/ZoomFrm.h"
#include "server/picture/frmScreenCapture.h"
#include "tests/server/toolbar/ToolbarFixture.h"

namespace picturetest {

// The colour of screen pixel (x, y) on the test pattern.
inline gfx::Color Pattern(int x, int y)
{
    return gfx::RGB(x & 0xFF, y & 0xFF, static_cast<uint8_t>(((x >> 8) << 4) | (y >> 8)));
}

class PictureFixture : public toolbartest::ToolbarFixture {
protected:
    // A borderless window covering the screen, painted with the pattern, above the IDE.
    win::HWND ShowPattern()
    {
        win::Desktop& desktop = Desktop();
        if (m_pattern && desktop.IsWindow(m_pattern))
            return m_pattern;
        desktop.RegisterClass("TwkTestPattern", [](win::Window& self, win::Message& msg) -> win::LRESULT {
            if (msg.message == win::WM_ERASEBKGND)
                return 1;
            if (msg.message != win::WM_PAINT)
                return self.DefWindowProc(msg);
            win::PaintContext paint(self);
            gfx::Painter& painter = paint.Painter();
            win::Rect client;
            self.Desk().GetClientRect(self.Handle(), client);
            win::Point origin {0, 0};
            self.Desk().ClientToScreen(self.Handle(), origin);
            for (int y = 0; y < client.Height(); ++y)
                for (int x = 0; x < client.Width(); ++x)
                    painter.SetPixel({x, y}, Pattern(origin.x + x, origin.y + y));
            return 0;
        });
        win::HWND pattern = desktop.CreateWindowEx(0, "TwkTestPattern", "Pattern", win::WS_POPUP | win::WS_VISIBLE, 0, 0,
            win::ScreenWidth, win::ScreenHeight);
        desktop.UpdateScreen();
        m_pattern = pattern;
        return pattern;
    }

    server::picture::ZoomFrm& OpenZoom()
    {
        server::RunStep(State().Tools().state.showZoom);
        Settle();
        auto* zoom = State().Tools().Object<server::picture::ZoomFrm>("ZoomFrm");
        EXPECT_NE(zoom, nullptr);
        return *zoom;
    }

    server::picture::frmScreenCapture& OpenCapture()
    {
        auto button = State().Tools().buttons.find("ID_PICCAP");
        EXPECT_NE(button, State().Tools().buttons.end());
        button->second(0);
        Settle();
        auto* capture = State().Tools().Object<server::picture::frmScreenCapture>("frmScreenCapture");
        EXPECT_NE(capture, nullptr);
        return *capture;
    }

    // The centre of a control's window on the screen.
    win::Point CentreOf(const forms::Control& control) { return User().CentreOf(control.hWnd()); }

    // The view's persistent picture.
    gfx::Bitmap ViewOf(forms::PictureBox& box)
    {
        forms::Picture image = box.Image();
        return image ? *image : gfx::Bitmap();
    }

    win::HWND m_pattern = 0;
};

} // namespace picturetest
