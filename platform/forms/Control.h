// The base of every control on a form: identity, position in its container's scale, the common
// properties, one window of its own, and the events the runtime raises on every control.
#pragma once

#include "platform/forms/Types.h"
#include "platform/vb/Variant.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/win/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {
class Desktop;
}

namespace forms {

class Control;
class Form;
class Program;
class Property;

// The window behind a control or form: it hands every message to its owner, and forgets the
// owner when either goes away first.
class HostWindow : public win::Window {
public:
    using Handler = std::function<win::LRESULT(win::Message&)>;
    explicit HostWindow(Handler handler) : m_handler(std::move(handler)) { }
    void Detach() { m_handler = nullptr; }
    Control* OwnerControl() const { return m_control; }
    Form* OwnerForm() const { return m_form; }

protected:
    win::LRESULT WndProc(win::Message& msg) override;

private:
    friend class Control;
    friend class Form;
    Handler m_handler;
    Control* m_control = nullptr;
    Form* m_form = nullptr;
};

class Control {
public:
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // ---- Identity ----
    const std::string& Name() const { return m_name; }
    // The element's index in its control array; -1 outside an array.
    int Index() const { return m_index; }
    // "CommandButton", "TextBox": the kind the scenario runner prints.
    virtual std::string Kind() const = 0;
    // "VB.CommandButton": the class as a form file names it.
    const std::string& ClassName() const { return m_className; }
    // "Toolbar(1)" for an array element, else the name.
    std::string FullName() const;
    Form& Parent() const { return *m_form; }
    // The container control; null when the form itself contains it.
    Control* Container() const { return m_container; }
    // Moves the control into another container of the same form (null: the form); the position
    // keeps its values, now in the new container. False for a control that is not a container.
    bool SetContainer(Control* container);
    // Makes the control's window a child of any window, even one of another process, as the
    // system's SetParent would; its position stays in twips relative to that window.
    bool SetParentWindow(win::HWND parent);
    virtual bool IsContainer() const { return false; }
    // Whether the control has a window of its own (lines, shapes and menus are drawn or kept by
    // their form).
    virtual bool IsWindowless() const { return false; }
    // Whether the control can hold the keyboard focus.
    virtual bool CanFocus() const { return false; }
    // Whether the control takes part in the tab order (has a TabIndex).
    virtual bool HasTabIndex() const { return true; }

    win::HWND hWnd() const { return m_hwnd; }
    bool HasWindow() const { return m_hwnd != 0; }
    win::Desktop& Desk() const;

    // ---- Position and size in the container's scale ----
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
        std::optional<double> height = {});
    // The same in twips, whatever the container's scale.
    double LeftTwips() const { return m_twLeft; }
    double TopTwips() const { return m_twTop; }
    double WidthTwips() const { return m_twWidth; }
    double HeightTwips() const { return m_twHeight; }
    void MoveTwips(double left, double top, double width, double height);
    // The control's rectangle in pixels in its parent window's client area.
    gfx::Rect PixelRect() const;

    // ---- Common properties ----
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int TabIndex() const { return m_tabIndex; }
    // Renumbers the other controls as the runtime does: the control takes the place and the
    // others close up behind it.
    void SetTabIndex(int index);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    const std::string& ToolTipText() const { return m_toolTipText; }
    void SetToolTipText(std::string text) { m_toolTipText = std::move(text); }
    int MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int pointer) { m_mousePointer = pointer; }
    Picture MouseIcon() const { return m_mouseIcon; }
    void SetMouseIcon(Picture icon) { m_mouseIcon = std::move(icon); m_mouseCursor = nullptr; }
    // MouseIcon as a cursor: the hot spot and mask given, or a plain MouseIcon covering wholly
    // with its hot spot at the top-left; null without a MouseIcon.
    void SetMouseIcon(CursorPicture cursor);
    CursorPicture MouseCursor() const;
    const gfx::FontSpec& Font() const { return m_font; }
    void SetFont(const gfx::FontSpec& font);
    void SetFontBold(bool bold);
    void SetFontSize(double size);
    void SetFontName(std::string name);
    // Colours as the language stores them (&H8000000F& names a system colour).
    uint32_t ForeColor() const { return m_foreColor; }
    uint32_t BackColor() const { return m_backColor; }
    void SetForeColor(uint32_t color);
    void SetBackColor(uint32_t color);
    int DragMode() const { return m_dragMode; }
    void SetDragMode(int mode) { m_dragMode = mode; }
    Picture DragIcon() const { return m_dragIcon; }
    void SetDragIcon(Picture icon) { m_dragIcon = std::move(icon); }
    int HelpContextID() const { return m_helpContextId; }
    void SetHelpContextID(int id) { m_helpContextId = id; }

    // A caption ("&OK") for the controls that show one; empty and ignored elsewhere.
    virtual bool HasCaption() const { return false; }
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    // The text of text boxes and combo boxes, the caption of captioned controls.
    virtual std::string Text() const { return m_caption; }
    virtual void SetText(std::string text) { SetCaption(std::move(text)); }

    // ---- Methods ----
    bool SetFocus();
    bool HasFocus() const;
    // 0 brings the control to the front of its siblings, 1 sends it to the back.
    void ZOrder(int position = 0);
    void Refresh();
    // Begins (1), ends with a drop (2) or cancels (0) dragging this control.
    void Drag(int action = vbBeginDrag);
    // What a click on the control does: a button clicks, a check box toggles...
    virtual void Press() { FireClick(); }
    // What the control's access key does (Alt with the "&" letter of its caption).
    virtual void OnAccessKey();
    // Keys the control keeps for itself instead of the form's default and cancel buttons.
    virtual bool WantsReturn() const { return false; }
    virtual bool IsDefaultButton() const { return false; }
    virtual bool IsCancelButton() const { return false; }

    // ---- Introspection ----
    // The control's value for the scenario runner: check or option value, list index, scroll
    // value; empty where the control has none.
    virtual std::string ValueText() const { return {}; }

    // ---- Events ----
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int button, int shift, double x, double y)> MouseDown;
    std::function<void(int button, int shift, double x, double y)> MouseMove;
    std::function<void(int button, int shift, double x, double y)> MouseUp;
    // A handler drops the key by setting its code to 0.
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(Control& source, double x, double y)> DragDrop;
    std::function<void(Control& source, double x, double y, int state)> DragOver;
    std::function<void(const std::vector<std::string>& files, int button, int shift, double x, double y)> OLEDragDrop;

    // ---- For the form and the builder ----
    // Applies one property from a form file; false for a property the control does not know.
    virtual bool ApplyProperty(const Property& property);
    // A new element of the same control array with this element's properties (not its events'
    // targets' state: the form binds the element's events afresh).
    std::unique_ptr<Control> CloneElement(int index) const;
    void FireClick();
    // The scale a child's position is measured in when this control is its container.
    virtual const Scale* OwnScale() const { return nullptr; }
    // Draws the windowless children (lines and shapes) that lie in this container.
    void PaintWindowlessChildren(gfx::Painter& painter);
    // Converts a pixel point in the control's window to the units its mouse events use.
    std::pair<double, double> EventPoint(gfx::Point client) const;

protected:
    explicit Control(std::string className) : m_className(std::move(className)) { }
    // Copies the properties of another element of its array (the copy of a Load); the copy has
    // no window and belongs to no container until the form places it.
    Control(const Control& other);

    virtual std::unique_ptr<Control> Clone() const = 0;
    // Lets a copy drop what must not be shared with the element it was copied from.
    virtual void OnCloned() { }

    // The window the control makes: its class and styles.
    virtual std::string WindowClassName() const { return "TwkControl"; }
    virtual uint32_t WindowStyle() const { return 0; }
    virtual uint32_t WindowExStyle() const { return 0; }

    // Handlers the kinds override; the common handling has run first.
    virtual void PaintControl(gfx::Painter& painter, gfx::Rect client);
    virtual win::LRESULT OnMessage(win::Message& msg);
    virtual void OnMouseDown(int button, int shift, gfx::Point client) { (void)button, (void)shift, (void)client; }
    virtual void OnMouseMove(int button, int shift, gfx::Point client) { (void)button, (void)shift, (void)client; }
    virtual void OnMouseUp(int button, int shift, gfx::Point client);
    virtual void OnDoubleClick(gfx::Point client);
    // True when the key was used.
    virtual bool OnKeyDown(int keyCode, int shift) { (void)keyCode, (void)shift; return false; }
    virtual void OnChar(int keyAscii) { (void)keyAscii; }
    virtual void OnFocusChanged(bool focused) { (void)focused; }
    virtual void OnCaptionChanged() { }
    virtual void OnWindowCreated() { }
    virtual void OnWindowDestroyed() { }
    virtual void OnResized() { }
    virtual void OnEnabledChanged() { }

    void Invalidate();
    // Colours resolved for drawing.
    gfx::Color ResolvedForeColor() const;
    gfx::Color ResolvedBackColor() const;
    // The container's back colour, for controls drawn without a background of their own.
    gfx::Color ContainerBackColor() const;
    bool IsEffectivelyEnabled() const;
    int ShiftState() const;
    int ButtonState() const;
    // The control's own size in pixels.
    gfx::Size ClientSize() const;
    // Raises DragDrop on the control (or form) under the screen point for a drag of this control.
    void FinishDrag(gfx::Point screen, bool drop);
    friend class Form;

    std::string m_caption;
    gfx::FontSpec m_font;
    uint32_t m_foreColor = 0x80000012; // button text
    uint32_t m_backColor = 0x8000000F; // button face
    bool m_pressed = false;            // the left button went down in the control and is held
    bool m_doubleClickPending = false; // that press was the second click of a double-click
    bool m_visible = true;
    bool m_tabStop = true;

private:
    friend class Builder;
    friend class Form;
    friend class HostWindow;

    win::LRESULT HandleMessage(win::Message& msg);
    void HandleMouse(win::Message& msg);
    void CreateWindowIn(win::HWND parentWindow);
    void DestroyWindowNow();
    void UpdateWindowRect();
    // The scale of the container (or form) that measures this control's position.
    const Scale& ContainerScale() const;
    int ContainerClientPixels(bool vertical) const;
    double ToTwips(double units, bool vertical, bool position) const;
    double FromTwips(double twips, bool vertical, bool position) const;

    std::string m_className;
    std::string m_name;
    int m_index = -1;
    Form* m_form = nullptr;
    Control* m_container = nullptr;
    win::HWND m_foreignParent = 0; // a window outside the form that SetParent made the parent
    win::HWND m_hwnd = 0;
    HostWindow* m_window = nullptr;
    bool m_loadedAtRunTime = false;
    int m_dispatchDepth = 0;

    double m_twLeft = 0;
    double m_twTop = 0;
    double m_twWidth = 1200;
    double m_twHeight = 495;
    bool m_enabled = true;
    std::string m_tag;
    int m_tabIndex = 0;
    std::string m_toolTipText;
    int m_mousePointer = vbDefault;
    Picture m_mouseIcon;
    CursorPicture m_mouseCursor;
    int m_dragMode = 0;
    Picture m_dragIcon;
    int m_helpContextId = 0;
    bool m_dragging = false;
};

// The clone every kind gives through its copy constructor.
template<class Derived, class Base = Control>
class ControlOf : public Base {
public:
    using Base::Base;

protected:
    std::unique_ptr<Control> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace forms
