// A form: a top-level window built from its form file, owning its controls, with the load, show,
// hide and unload cycle of the runtime, focus and keyboard handling, and the form events.
#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Types.h"
#include "platform/vb/Variant.h"
#include "platform/win/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Menu;
class Program;

enum class Modal { No, Yes };

class Form {
public:
    // Builds the form from a form file's text. A text that cannot be read, or a control class
    // the framework does not know, leaves a form without those controls and the reason in
    // BuildError().
    Form(Program& program, std::string_view formFileText, std::string fileName);
    // Builds the form from the file embedded under this name (see twk_embed_forms).
    Form(Program& program, std::string_view embeddedName);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::optional<ParseError>& BuildError() const { return m_buildError; }
    Program& GetProgram() const { return *m_program; }
    win::Desktop& Desk() const;
    const std::string& Name() const { return m_name; }

    // ---- Controls by name ----
    // The control with this name outside any array (or the array's element at index), or null
    // when there is none or it is of another kind.
    template<class T> T* Control(std::string_view name) const { return dynamic_cast<T*>(FindControl(name, -1)); }
    template<class T> T* ControlArray(std::string_view name, int index) const { return dynamic_cast<T*>(FindControl(name, index)); }
    forms::Control* FindControl(std::string_view name, int index = -1) const;
    // "Toolbar(2)" or "cmdOK".
    forms::Control* FindControlByFullName(std::string_view fullName) const;
    // Every control in the form's collection order (file order, run-time elements at the end).
    std::vector<forms::Control*> Controls() const;
    // The elements of one control array, by ascending index.
    std::vector<forms::Control*> ArrayElements(std::string_view name) const;
    // Runs bind for every element of the array now and for every element loaded later, so that
    // events can be wired once with the element's index at hand.
    void OnArrayElement(std::string_view name, std::function<void(forms::Control&)> bind);
    template<class T> void OnArrayElement(std::string_view name, std::function<void(T&)> bind)
    {
        OnArrayElement(name, [bind](forms::Control& c) {
            if (auto* t = dynamic_cast<T*>(&c))
                bind(*t);
        });
    }
    // Load Name(index): a new element with the properties of the array's lowest element,
    // invisible, last in the tab order. Errors: 360 already loaded, 340 no such array.
    vb::Expected<forms::Control*> LoadElement(std::string_view name, int index);
    // Unload Name(index): only elements loaded at run time (error 362 otherwise).
    vb::Expected<void> UnloadElement(std::string_view name, int index);
    // The controls that take the focus, in tab order.
    std::vector<forms::Control*> TabOrder() const;

    // ---- Life cycle ----
    bool IsLoaded() const { return m_loaded; }
    // Creates the window and the controls' windows and runs Form_Load once per loading.
    void Load();
    // Loads when needed and shows. A modal show returns when the form is hidden or unloaded; the
    // process's other windows are disabled meanwhile.
    void Show(Modal modal = Modal::No, Form* owner = nullptr);
    void Hide();
    // Asks QueryUnload and Unload (either may cancel: false), then destroys the window.
    bool Unload(int unloadMode = vbFormCode);
    bool IsModal() const { return m_modalDepth > 0; }

    // ---- Window properties ----
    win::HWND hWnd() const { return m_hwnd; }
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool window.
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);
    bool ControlBox() const { return m_controlBox; }
    void SetControlBox(bool on);
    bool MinButton() const { return m_minButton; }
    void SetMinButton(bool on);
    bool MaxButton() const { return m_maxButton; }
    void SetMaxButton(bool on);
    bool ShowInTaskbar() const { return m_showInTaskbar; }
    void SetShowInTaskbar(bool on);
    bool Topmost() const;
    void SetTopmost(bool on);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void SetWindowState(int state);
    // Position and size of the whole window, in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
        std::optional<double> height = {});
    // The client area in the form's scale.
    int ScaleMode() const { return m_scale.mode; }
    void SetScaleMode(int mode);
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleWidth(double width);
    void SetScaleHeight(double height);
    const Scale& GetScale() const { return m_scale; }
    double ScaleX(double value, int fromMode, int toMode) const;
    double ScaleY(double value, int fromMode, int toMode) const;
    int HelpContextID() const { return m_helpContextId; }
    void SetHelpContextID(int id) { m_helpContextId = id; }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }
    uint32_t BackColor() const { return m_backColor; }
    void SetBackColor(uint32_t color);
    uint32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(uint32_t color) { m_foreColor = color; }
    const gfx::FontSpec& Font() const { return m_font; }
    void SetFont(const gfx::FontSpec& font) { m_font = font; }
    int MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int pointer) { m_mousePointer = pointer; }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    Picture Icon() const { return m_icon; }
    void SetIcon(Picture icon) { m_icon = std::move(icon); }
    // The control that has (or last had) the focus on this form.
    forms::Control* ActiveControl() const;

    // ---- Methods ----
    void SetFocus();
    void ZOrder(int position = 0);
    void Refresh();
    // Shows a menu of the form (usually an invisible top-level one) at the cursor and waits for
    // the choice; the chosen entry's Click runs before it returns.
    void PopupMenu(Menu& menu);
    // Converts twips and the form's scale.
    double ToPixelsX(double units) const;
    double ToPixelsY(double units) const;

    // ---- Events ----
    std::function<void()> Form_Load;
    std::function<void()> Form_Activate;
    std::function<void()> Form_Deactivate;
    // Set cancel to non-zero to keep the form loaded.
    std::function<void(int& cancel, int unloadMode)> Form_QueryUnload;
    std::function<void(int& cancel)> Form_Unload;
    std::function<void()> Form_Resize;
    std::function<void()> Form_Paint;
    std::function<void()> Form_Click;
    std::function<void()> Form_DblClick;
    std::function<void(int button, int shift, double x, double y)> Form_MouseDown;
    std::function<void(int button, int shift, double x, double y)> Form_MouseMove;
    std::function<void(int button, int shift, double x, double y)> Form_MouseUp;
    std::function<void(int& keyCode, int shift)> Form_KeyDown;
    std::function<void(int& keyAscii)> Form_KeyPress;
    std::function<void(int& keyCode, int shift)> Form_KeyUp;
    std::function<void(forms::Control& source, double x, double y)> Form_DragDrop;
    std::function<void(forms::Control& source, double x, double y, int state)> Form_DragOver;
    std::function<void(const std::vector<std::string>& files, int button, int shift, double x, double y)> Form_OLEDragDrop;

    // ---- For the controls ----
    // Keys a control received, before the control's own handling: key preview, Tab, Enter for
    // the default button, Esc for the cancel button, Alt with an access key. True when used.
    bool RouteKeyDown(forms::Control* from, int& keyCode, int shift, bool alt);
    bool RouteKeyPress(forms::Control* from, int& keyAscii);
    bool RouteKeyUp(forms::Control* from, int& keyCode, int shift);
    // Moves the focus to the next (or previous) control in tab order after from.
    void MoveFocus(forms::Control* from, bool backwards);
    void NoteFocus(forms::Control* control);
    forms::Control* DefaultButton() const;
    forms::Control* CancelButton() const;
    // Runs the access key: the control whose caption marks ch with "&".
    bool AccessKey(char ch);
    forms::Control* ControlFromWindow(win::HWND hwnd) const;
    void InvalidateWindowless();
    void RenumberTabIndex(forms::Control* moved, int index);
    Menu* FindMenuById(uint32_t id) const;
    uint32_t NewMenuId() { return m_nextMenuId++; }
    void RebuildMenuBar();

private:
    friend class Builder;
    friend class Control;
    friend class Program;

    win::LRESULT HandleMessage(win::Message& msg);
    void Build(std::string_view text, std::string fileName);
    void CreateFormWindow();
    void CreateControlWindows();
    void ApplyWindowStyles();
    uint32_t StyleBits() const;
    uint32_t ExStyleBits() const;
    void WindowGone();
    void RunModal(win::HWND previousActive);
    void FirstFocus();
    void AddControl(std::unique_ptr<forms::Control> control, forms::Control* container);
    gfx::Rect ClientPixels() const;
    void PaintBackground(gfx::Painter& painter, gfx::Rect client);
    void FireMouse(const std::function<void(int, int, double, double)>& handler, win::Message& msg, int button);

    Program* m_program;
    std::string m_name;
    std::string m_fileName;
    std::string m_fileText;
    std::optional<ParseError> m_buildError;
    std::vector<std::unique_ptr<forms::Control>> m_controls;
    std::vector<std::pair<std::string, std::function<void(forms::Control&)>>> m_arrayBinders;
    std::vector<forms::Control*> m_tabList; // controls with a TabIndex, by TabIndex

    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloading = false;
    int m_modalDepth = 0;
    win::HWND m_hwnd = 0;
    HostWindow* m_window = nullptr;
    forms::Control* m_activeControl = nullptr;
    uint32_t m_nextMenuId = 0x5000;

    std::string m_caption;
    int m_borderStyle = 2;
    bool m_controlBox = true;
    bool m_minButton = true;
    bool m_maxButton = true;
    bool m_showInTaskbar = true;
    bool m_topmost = false;
    bool m_visibleProperty = false;
    bool m_enabled = true;
    int m_windowState = 0;
    int m_startUpPosition = 0;
    double m_twLeft = 0;
    double m_twTop = 0;
    double m_twWidth = 4800;
    double m_twHeight = 3600;
    double m_clientTwWidth = -1; // ClientWidth/ClientHeight from the file, when given
    double m_clientTwHeight = -1;
    Scale m_scale;
    int m_helpContextId = 0;
    bool m_keyPreview = false;
    uint32_t m_backColor = 0x8000000F;
    uint32_t m_foreColor = 0x80000012;
    gfx::FontSpec m_font;
    int m_mousePointer = vbDefault;
    std::string m_tag;
    Picture m_icon;
    bool m_mouseDownInside = false;
    bool m_swallowChar = false; // the character of a key the form used (Tab, Enter, Esc, access key)
};

} // namespace forms
