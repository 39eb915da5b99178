// Forms: building from the form file, the window and its styles, the load/show/unload cycle,
// modal showing, focus, tab order and the keys the form handles for its controls.
#include "platform/forms/Form.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Program.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/Paint.h"

#include <algorithm>
#include <charconv>
#include <cctype>

namespace forms {

using namespace win;

// A parse or build failure is kept in m_buildError rather than thrown, and the form joins the
// program's list of forms either way.
Form::Form(Program& program, std::string_view formFileText, std::string fileName)
    : m_program(&program)
{
    Build(formFileText, std::move(fileName));
    program.m_allForms.push_back(this);
}

Form::Form(Program& program, std::string_view embeddedName)
    : m_program(&program)
{
    if (auto text = EmbeddedFormText(embeddedName))
        Build(*text, std::string(embeddedName) + ".frm");
    else
        m_buildError = ParseError {std::string(embeddedName) + ".frm", 0, "a form file embedded under this name"};
    // A form whose file set no name, or failed to build, still gets one: its embedded name.
    if (m_name.empty())
        m_name = std::string(embeddedName);
    program.m_allForms.push_back(this);
}

// Tears down without QueryUnload or Unload, since the derived class is already destroyed;
// m_unloading keeps WindowGone from treating the window's destruction as an outside event.
Form::~Form()
{
    // The derived behaviour class is gone already: no events run from here on.
    if (m_loaded) {
        m_unloading = true;
        for (auto& c : m_controls)
            c->DestroyWindowNow();
        if (m_window) {
            // Clears the handler the host window forwards messages through, so the messages from
            // the DestroyWindow call below no longer reach this half-destroyed form.
            m_window->Detach();
            m_window->m_form = nullptr;
        }
        // The window may already have been destroyed from outside, in which case WindowGone has
        // already cleared m_hwnd or the handle is stale.
        if (m_hwnd && Desk().IsWindow(m_hwnd))
            Desk().DestroyWindow(m_hwnd);
        m_program->FormUnloaded(*this);
    }
    m_controls.clear();
    m_program->FormDestroyed(*this);
}

win::Desktop& Form::Desk() const { return m_program->Desk(); }

void Form::Build(std::string_view text, std::string fileName)
{
    m_fileName = fileName;
    auto file = FormFile::Parse(text, fileName);
    if (!file) {
        m_buildError = file.error();
        return;
    }
    if (auto error = Builder::BuildForm(*this, *file))
        m_buildError = *error;
}

// ---- Controls ----

void Form::AddControl(std::unique_ptr<forms::Control> control, forms::Control* container)
{
    // Callers must add a container before the controls it contains, because CreateControlWindows
    // walks this collection in order and needs the container's window first.
    control->m_form = this;
    control->m_container = container;
    m_controls.push_back(std::move(control));
}

// A linear search; index -1 finds a control that is not in an array, and any other index finds
// only that array element.
forms::Control* Form::FindControl(std::string_view name, int index) const
{
    for (const auto& c : m_controls)
        if (c->m_index == index && NamesEqual(c->m_name, name))
            return c.get();
    return nullptr;
}

// "Toolbar(1)" looks up element 1 of Toolbar; a name with no parentheses looks for a control
// outside any array.
forms::Control* Form::FindControlByFullName(std::string_view fullName) const
{
    size_t open = fullName.find('(');
    if (open == std::string_view::npos || fullName.back() != ')')
        return FindControl(fullName, -1);
    // For "Toolbar(12)", open is 7 and the size is 11, so the digits are substr(8, 2), "12";
    // "Toolbar()", "Toolbar(x)" and "Toolbar(70000)" all find nothing.
    std::string_view digits = fullName.substr(open + 1, fullName.size() - open - 2);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // An index no control can have (beyond 32767, or not a number) names nothing.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0 || index > 32767)
        return nullptr;
    return FindControl(fullName.substr(0, open), index);
}

std::vector<forms::Control*> Form::Controls() const
{
    std::vector<forms::Control*> all;
    for (const auto& c : m_controls)
        all.push_back(c.get());
    return all;
}

// Sorted by index, so front() is the lowest element, which LoadElement copies.
std::vector<forms::Control*> Form::ArrayElements(std::string_view name) const
{
    std::vector<forms::Control*> elements;
    for (const auto& c : m_controls)
        if (c->m_index >= 0 && NamesEqual(c->m_name, name))
            elements.push_back(c.get());
    std::sort(elements.begin(), elements.end(), [](auto* a, auto* b) { return a->m_index < b->m_index; });
    return elements;
}

// Binds the elements that exist now and keeps the binder, so elements added later by LoadElement
// get their events bound too.
void Form::OnArrayElement(std::string_view name, std::function<void(forms::Control&)> bind)
{
    for (forms::Control* c : ArrayElements(name))
        bind(*c);
    m_arrayBinders.emplace_back(std::string(name), std::move(bind));
}

// Errors follow the runtime: 340 for an unknown array or an index outside 0 to 32767, and 360 when
// the index is already loaded.
vb::Expected<forms::Control*> Form::LoadElement(std::string_view name, int index)
{
    std::vector<forms::Control*> elements = ArrayElements(name);
    if (elements.empty())
        return std::unexpected(vb::MakeError(340, "Control array element '" + std::to_string(index) + "' doesn't exist"));
    if (index < 0 || index > 32767)
        return std::unexpected(vb::MakeError(340, "Control array element '" + std::to_string(index) + "' doesn't exist"));
    for (forms::Control* c : elements)
        if (c->m_index == index)
            return std::unexpected(vb::MakeError(360, "Object already loaded"));
    // The copy is made from the lowest-indexed element: with elements 0 and 3 loaded, loading 5
    // copies element 0, container included.
    forms::Control& lowest = *elements.front();
    std::unique_ptr<forms::Control> copy = lowest.CloneElement(index);
    forms::Control* element = copy.get();
    AddControl(std::move(copy), lowest.m_container);
    element->m_foreignParent = lowest.m_foreignParent;
    if (element->HasTabIndex()) {
        m_tabList.push_back(element);
        // New elements go to the end of the tab order: with four entries already, the new
        // element's TabIndex becomes 4.
        element->m_tabIndex = static_cast<int>(m_tabList.size()) - 1;
    }
    // While the form is unloaded no window is made here; CreateControlWindows makes it when the
    // form loads.
    if (m_loaded) {
        HWND parent = element->m_container ? element->m_container->m_hwnd : m_hwnd;
        Desktop::ThreadScope scope(Desk(), m_program->Thread());
        element->CreateWindowIn(parent);
    }
    // Binders run after the window exists, so the element is complete before any handler is
    // attached.
    for (auto& [arrayName, bind] : m_arrayBinders)
        if (NamesEqual(arrayName, name))
            bind(*element);
    // Lines and shapes are drawn by the form and its containers, so those surfaces are repainted
    // to show the new element.
    if (element->IsWindowless())
        InvalidateWindowless();
    return element;
}

// Refuses the elements that came from the form file (362), an element whose own event is running
// (365), and one that still contains other controls (365).
vb::Expected<void> Form::UnloadElement(std::string_view name, int index)
{
    forms::Control* element = FindControl(name, index);
    if (!element || index < 0)
        return std::unexpected(vb::MakeError(340, "Control array element '" + std::to_string(index) + "' doesn't exist"));
    if (!element->m_loadedAtRunTime)
        return std::unexpected(vb::MakeError(362, "Can't unload controls created at design time"));
    if (element->m_dispatchDepth > 0)
        return std::unexpected(vb::MakeError(365, "Unable to unload within this context"));
    for (const auto& c : m_controls)
        if (c->m_container == element)
            return std::unexpected(vb::MakeError(365, "Unable to unload within this context"));
    // The active control is forgotten first so that focus restoration never targets the destroyed
    // element.
    if (m_activeControl == element)
        m_activeControl = nullptr;
    element->DestroyWindowNow();
    // After removal, tab indices are renumbered 0 to n-1 so they stay contiguous.
    std::erase(m_tabList, element);
    for (size_t i = 0; i < m_tabList.size(); ++i)
        m_tabList[i]->m_tabIndex = static_cast<int>(i);
    // Read before the erase, which destroys the control.
    bool windowless = element->IsWindowless();
    std::erase_if(m_controls, [element](const auto& c) { return c.get() == element; });
    if (windowless)
        InvalidateWindowless();
    return {};
}

// With the list A, B, C, D, moving D to index 1 gives A, D, B, C numbered 0 to 3; an index of 9 is
// clamped to the end of the shortened list.
void Form::RenumberTabIndex(forms::Control* moved, int index)
{
    if (!moved->HasTabIndex())
        return;
    std::erase(m_tabList, moved);
    index = std::clamp(index, 0, static_cast<int>(m_tabList.size()));
    m_tabList.insert(m_tabList.begin() + index, moved);
    for (size_t i = 0; i < m_tabList.size(); ++i)
        m_tabList[i]->m_tabIndex = static_cast<int>(i);
}

// Only controls that can focus, have TabStop set, own a window that is visible and enabled, and
// still belong to this form's top-level window are included.
std::vector<forms::Control*> Form::TabOrder() const
{
    std::vector<forms::Control*> order;
    for (forms::Control* c : m_tabList) {
        if (!c->CanFocus() || !c->m_tabStop || !c->m_hwnd)
            continue;
        if (!Desk().IsWindowVisible(c->m_hwnd) || !Desk().IsWindowEnabled(c->m_hwnd))
            continue;
        // This excludes a control whose window was moved under another top-level window by
        // SetParentWindow.
        if (Desk().GetTopLevel(c->m_hwnd) != m_hwnd)
            continue;
        order.push_back(c);
    }
    // Of a group of option buttons only the chosen one is a tab stop, as in the runtime.
    std::vector<forms::Control*> result;
    for (forms::Control* c : order) {
        // In one container with options A (True) and B (False), B is skipped; if none is True,
        // every option stays a tab stop.
        if (c->Kind() == "OptionButton" && c->ValueText() != "True") {
            bool otherChosen = std::any_of(order.begin(), order.end(), [c](forms::Control* o) {
                return o != c && o->Kind() == "OptionButton" && o->m_container == c->m_container && o->ValueText() == "True";
            });
            if (otherChosen)
                continue;
        }
        result.push_back(c);
    }
    return result;
}

// The hwnd test keeps a null handle from matching windowless controls, whose m_hwnd is 0.
forms::Control* Form::ControlFromWindow(HWND hwnd) const
{
    for (const auto& c : m_controls)
        if (c->m_hwnd == hwnd && hwnd)
            return c.get();
    return nullptr;
}

forms::Control* Form::ActiveControl() const { return m_activeControl; }

// ---- Window ----

uint32_t Form::StyleBits() const
{
    // Border style 0 has no caption, 1, 3 and 4 have a fixed caption frame, and 2, 5 or any other
    // value get a sizable frame.
    uint32_t style = WS_CLIPCHILDREN;
    switch (m_borderStyle) {
    case 0:
        style |= WS_POPUP;
        break;
    case 1:
    case 3:
    case 4:
        style |= WS_CAPTION;
        break;
    default:
        style |= WS_CAPTION | WS_THICKFRAME;
        break;
    }
    // Only a bordered form with ControlBox gets a system menu; the min and max boxes also need
    // border style 1 or 2.
    if (m_borderStyle != 0 && m_controlBox)
        style |= WS_SYSMENU;
    if ((m_borderStyle == 1 || m_borderStyle == 2) && m_controlBox) {
        if (m_minButton)
            style |= WS_MINIMIZEBOX;
        if (m_maxButton)
            style |= WS_MAXIMIZEBOX;
    }
    if (!m_enabled)
        style |= WS_DISABLED;
    return style;
}

uint32_t Form::ExStyleBits() const
{
    uint32_t ex = 0;
    if (m_borderStyle == 3)
        ex |= WS_EX_DLGMODALFRAME;
    // Tool windows (4 and 5) never get WS_EX_APPWINDOW, even with ShowInTaskbar set.
    if (m_borderStyle == 4 || m_borderStyle == 5)
        ex |= WS_EX_TOOLWINDOW;
    if (m_showInTaskbar && m_borderStyle != 4 && m_borderStyle != 5)
        ex |= WS_EX_APPWINDOW;
    if (m_topmost)
        ex |= WS_EX_TOPMOST;
    return ex;
}

void Form::CreateFormWindow()
{
    // m_window is set before the window exists because HandleMessage drops every message,
    // WM_NCCREATE included, while it is null.
    auto host = std::make_unique<HostWindow>([this](Message& msg) { return HandleMessage(msg); });
    host->m_form = this;
    m_window = host.get();
    // A form kept off the taskbar is owned by the program's owner window; a taskbar form has no
    // owner.
    HWND owner = m_showInTaskbar ? 0 : m_program->OwnerWindow();
    int x = RoundEven(m_twLeft / TwipsPerPixel);
    int y = RoundEven(m_twTop / TwipsPerPixel);
    int w = RoundEven(m_twWidth / TwipsPerPixel);
    int h = RoundEven(m_twHeight / TwipsPerPixel);
    HWND hwnd = Desk().CreateWindowEx(std::move(host), ExStyleBits(), "TwkForm", m_caption, StyleBits(), x, y, w, h, owner, 0);
    // The host was handed to CreateWindowEx, so on failure only the raw pointer is cleared.
    if (!hwnd) {
        m_window = nullptr;
        return;
    }
    m_hwnd = hwnd;
    // A requested client size sets the outer size as client plus frame: an outer width of 300 with
    // an inner width of 284 and a wanted client width of 400 gives 416.
    if (m_clientTwWidth >= 0 && m_clientTwHeight >= 0) {
        Rect outer = Desk().WindowRect(hwnd);
        Rect inner;
        Desk().GetClientRect(hwnd, inner);
        int cw = RoundEven(m_clientTwWidth / TwipsPerPixel);
        int ch = RoundEven(m_clientTwHeight / TwipsPerPixel);
        Desk().MoveWindow(hwnd, outer.left, outer.top, cw + outer.Width() - inner.Width(), ch + outer.Height() - inner.Height(), false);
    }
    RebuildMenuBar();
}

void Form::CreateControlWindows()
{
    // Containers come before what they contain in the collection, so parents exist in time.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        forms::Control* c = m_controls[i].get();
        HWND parent = c->m_container ? c->m_container->m_hwnd : m_hwnd;
        // A control whose container has no window is skipped instead of being parented to the
        // form.
        if (c->m_container && !parent)
            continue;
        c->CreateWindowIn(parent);
    }
}

void Form::ApplyWindowStyles()
{
    if (!m_hwnd)
        return;
    // StyleBits never includes WS_VISIBLE, so the current visibility is added back to keep the
    // form from hiding; SWP_FRAMECHANGED then makes the frame recalculate.
    Desk().SetWindowLong(m_hwnd, GWL_STYLE, static_cast<intptr_t>(StyleBits() | (Desk().IsWindowVisible(m_hwnd) ? WS_VISIBLE : 0)));
    Desk().SetWindowLong(m_hwnd, GWL_EXSTYLE, static_cast<intptr_t>(ExStyleBits()));
    Desk().SetWindowPos(m_hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Before the window exists, the stored client size is used, or else the outer size less an
// approximate frame of 8 by 27 pixels, never below zero.
Rect Form::ClientPixels() const
{
    Rect r;
    if (m_hwnd && Desk().GetClientRect(m_hwnd, r))
        return r;
    if (m_clientTwWidth >= 0)
        return Rect::FromSize(0, 0, RoundEven(m_clientTwWidth / TwipsPerPixel), RoundEven(m_clientTwHeight / TwipsPerPixel));
    // An approximate frame until the window exists.
    return Rect::FromSize(0, 0, std::max(0, RoundEven(m_twWidth / TwipsPerPixel) - 8),
        std::max(0, RoundEven(m_twHeight / TwipsPerPixel) - 27));
}

// Runs on WM_NCDESTROY; during Unload or the destructor it only forgets the window.
void Form::WindowGone()
{
    m_window = nullptr;
    m_hwnd = 0;
    if (m_loaded && !m_unloading) {
        // Destroyed from outside (its process ended, or someone destroyed the window).
        m_loaded = false;
        m_activeControl = nullptr;
        // Destroyed from outside, the form acts as unloaded: it drops runtime-loaded elements, and
        // then the tab-list pointers that now refer to nothing.
        std::erase_if(m_controls, [](const auto& c) { return c->m_loadedAtRunTime; });
        std::erase_if(m_tabList, [this](forms::Control* c) {
            return std::none_of(m_controls.begin(), m_controls.end(), [c](const auto& o) { return o.get() == c; });
        });
        m_program->FormUnloaded(*this);
    }
}

// ---- Life cycle ----

void Form::Load()
{
    // m_loading stops a Show or Load called from inside Form_Load from building the form twice.
    if (m_loaded || m_loading)
        return;
    Desktop::ThreadScope scope(Desk(), m_program->Thread());
    m_loading = true;
    CreateFormWindow();
    if (!m_hwnd) {
        m_loading = false;
        return;
    }
    CreateControlWindows();
    // m_loaded is set before Form_Load, so code in the handler sees a loaded form whose control
    // windows exist.
    m_loaded = true;
    m_program->FormLoaded(*this);
    if (Form_Load)
        Form_Load();
    m_loading = false;
}

// Show loads the form first; if the window could not be made it does nothing.
void Form::Show(Modal modal, Form* owner)
{
    Load();
    if (!m_loaded || !m_hwnd)
        return;
    Desktop::ThreadScope scope(Desk(), m_program->Thread());
    // The window a modal form gives the activation back to: the one active before it showed.
    HWND previousActive = Desk().GetActiveWindow();
    if (owner && owner->m_hwnd && owner != this)
        Desk().SetWindowLong(m_hwnd, GWL_HWNDPARENT, static_cast<intptr_t>(owner->m_hwnd));
    m_visibleProperty = true;
    if (!Desk().IsWindowVisible(m_hwnd)) {
        // WindowState 1 shows the form minimized, 2 maximized, and anything else normally; an
        // already visible form keeps its state.
        int cmd = m_windowState == 1 ? SW_SHOWMINIMIZED : m_windowState == 2 ? SW_SHOWMAXIMIZED : SW_SHOW;
        Desk().ShowWindow(m_hwnd, cmd);
    }
    if (m_hwnd && Desk().GetActiveWindow() != m_hwnd && modal == Modal::Yes)
        Desk().SetActiveWindow(m_hwnd);
    // A handler run during showing or activation may have unloaded the form, clearing m_hwnd.
    if (!m_hwnd)
        return;
    HWND focus = Desk().GetFocus();
    // The first focus is set only when the keyboard focus is not already inside this form and the
    // form is the active window.
    if (focus == 0 || focus == m_hwnd || Desk().GetTopLevel(focus) != m_hwnd)
        if (Desk().GetActiveWindow() == m_hwnd)
            FirstFocus();
    // A form whose modal loop is already running is not given a second, nested loop.
    if (modal == Modal::Yes && m_modalDepth == 0)
        RunModal(previousActive);
}

void Form::RunModal(HWND previousActive)
{
    Desktop& desk = Desk();
    ThreadId thread = m_program->Thread();
    std::vector<HWND> disabled;
    // Disables every visible, enabled window of the program's thread except this form and the
    // windows whose parent it is, and remembers them.
    desk.EnumThreadWindows(thread, [&](HWND h) {
        if (h != m_hwnd && desk.GetParent(h) != m_hwnd && desk.IsWindowEnabled(h) && desk.GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) {
            disabled.push_back(h);
        }
        return true;
    });
    for (HWND h : disabled)
        desk.EnableWindow(h, false);
    ++m_modalDepth;
    // The loop ends once the form is unloaded, loses its window or is hidden.
    desk.RunModalLoop(thread, [this] { return !m_loaded || !m_hwnd || !Desk().IsWindowVisible(m_hwnd); });
    --m_modalDepth;
    // Only the windows this call disabled, and that still exist, are enabled again; activation
    // then returns to the window active before Show.
    for (HWND h : disabled)
        if (desk.IsWindow(h))
            desk.EnableWindow(h, true);
    if (previousActive && previousActive != m_hwnd && desk.IsWindow(previousActive) && desk.IsWindowVisible(previousActive))
        desk.SetActiveWindow(previousActive);
}

void Form::Hide()
{
    // Hide on an unloaded form loads it, leaving it loaded but hidden.
    Load();
    m_visibleProperty = false;
    if (m_hwnd)
        Desk().ShowWindow(m_hwnd, SW_HIDE);
}

// Returns false when QueryUnload or Unload set Cancel; if a handler unloaded the form itself, this
// returns true without tearing down again.
bool Form::Unload(int unloadMode)
{
    if (!m_loaded || m_unloading)
        return true;
    int cancel = 0;
    if (Form_QueryUnload)
        Form_QueryUnload(cancel, unloadMode);
    if (cancel != 0 || !m_loaded)
        return cancel == 0;
    if (Form_Unload)
        Form_Unload(cancel);
    if (cancel != 0 || !m_loaded)
        return cancel == 0;
    Desktop::ThreadScope scope(Desk(), m_program->Thread());
    // m_unloading makes the WM_NCDESTROY path of DestroyWindow only forget the window, and makes a
    // reentrant Unload return at once.
    m_unloading = true;
    m_activeControl = nullptr;
    // Control windows are destroyed before the form window so that each control runs its own
    // cleanup.
    for (auto& c : m_controls)
        c->DestroyWindowNow();
    if (m_hwnd)
        Desk().DestroyWindow(m_hwnd);
    if (m_window) {
        m_window->Detach();
        m_window->m_form = nullptr;
    }
    m_window = nullptr;
    m_hwnd = 0;
    m_loaded = false;
    m_visibleProperty = false;
    // Elements loaded at run time do not survive an unload; the tab list is purged of them before
    // they are destroyed, and then renumbered.
    std::erase_if(m_tabList, [](forms::Control* c) { return c->m_loadedAtRunTime; });
    std::erase_if(m_controls, [](const auto& c) { return c->m_loadedAtRunTime; });
    for (size_t i = 0; i < m_tabList.size(); ++i)
        m_tabList[i]->m_tabIndex = static_cast<int>(i);
    m_program->FormUnloaded(*this);
    m_unloading = false;
    return true;
}

// ---- Window properties ----

void Form::SetCaption(std::string caption)
{
    m_caption = std::move(caption);
    if (m_hwnd)
        Desk().SetWindowText(m_hwnd, m_caption);
}

void Form::SetBorderStyle(int style)
{
    // Out-of-range styles are clamped: 7 becomes 5 and -1 becomes 0.
    m_borderStyle = std::clamp(style, 0, 5);
    ApplyWindowStyles();
}

void Form::SetControlBox(bool on)
{
    m_controlBox = on;
    ApplyWindowStyles();
}

void Form::SetMinButton(bool on)
{
    m_minButton = on;
    ApplyWindowStyles();
}

void Form::SetMaxButton(bool on)
{
    m_maxButton = on;
    ApplyWindowStyles();
}

void Form::SetShowInTaskbar(bool on)
{
    m_showInTaskbar = on;
    if (m_hwnd) {
        // Ownership is switched together with the styles: no owner shows the form on the taskbar,
        // and the program's owner window keeps it off.
        Desk().SetWindowLong(m_hwnd, GWL_HWNDPARENT, static_cast<intptr_t>(on ? 0 : m_program->OwnerWindow()));
        ApplyWindowStyles();
    }
}

// With a window, the live topmost state is reported rather than the stored request.
bool Form::Topmost() const { return m_hwnd ? Desk().IsTopmost(m_hwnd) : m_topmost; }

void Form::SetTopmost(bool on)
{
    m_topmost = on;
    if (m_hwnd)
        Desk().SetWindowPos(m_hwnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Form::Visible() const { return m_hwnd && Desk().IsWindowVisible(m_hwnd); }

void Form::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void Form::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_hwnd)
        Desk().EnableWindow(m_hwnd, enabled);
}

// With a window, the state is read from the window, so a user's minimize or maximize shows up
// here.
int Form::WindowState() const
{
    if (!m_hwnd)
        return m_windowState;
    if (Desk().IsIconic(m_hwnd))
        return 1;
    if (Desk().IsZoomed(m_hwnd))
        return 2;
    return 0;
}

// Without a visible window, the value is only stored, and Show applies it when the form appears.
void Form::SetWindowState(int state)
{
    m_windowState = std::clamp(state, 0, 2);
    if (m_hwnd && Desk().IsWindowVisible(m_hwnd))
        Desk().ShowWindow(m_hwnd, state == 1 ? SW_MINIMIZE : state == 2 ? SW_MAXIMIZE : SW_RESTORE);
}

// With a window, position and size come from the window rectangle in pixels converted to twips;
// otherwise they come from the stored values.
double Form::Left() const { return m_hwnd ? Desk().WindowRect(m_hwnd).left * double(TwipsPerPixel) : m_twLeft; }
double Form::Top() const { return m_hwnd ? Desk().WindowRect(m_hwnd).top * double(TwipsPerPixel) : m_twTop; }
double Form::Width() const { return m_hwnd ? Desk().WindowRect(m_hwnd).Width() * double(TwipsPerPixel) : m_twWidth; }
double Form::Height() const { return m_hwnd ? Desk().WindowRect(m_hwnd).Height() * double(TwipsPerPixel) : m_twHeight; }
// Each setter passes the current values of the earlier arguments, so only the named one changes.
void Form::SetLeft(double twips) { Move(twips); }
void Form::SetTop(double twips) { Move(Left(), twips); }
void Form::SetWidth(double twips) { Move(Left(), Top(), twips); }
void Form::SetHeight(double twips) { Move(Left(), Top(), Width(), twips); }

void Form::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    m_twLeft = left;
    m_twTop = top.value_or(Top());
    m_twWidth = std::max(0.0, width.value_or(Width()));
    m_twHeight = std::max(0.0, height.value_or(Height()));
    // An explicit width or height overrides a client size taken from the form file.
    if (width || height) {
        m_clientTwWidth = -1;
        m_clientTwHeight = -1;
    }
    if (m_hwnd)
        Desk().MoveWindow(m_hwnd, RoundEven(m_twLeft / TwipsPerPixel), RoundEven(m_twTop / TwipsPerPixel),
            RoundEven(m_twWidth / TwipsPerPixel), RoundEven(m_twHeight / TwipsPerPixel), true);
    else if (m_clientTwWidth >= 0 && !width && !height)
        m_twWidth = m_twHeight = 0; // sized from the client area when the window is made
}

// Any mode other than user resets the origin to 0, 0; switching to user mode with no width yet
// captures the current client size in twips.
void Form::SetScaleMode(int mode)
{
    m_scale.mode = mode;
    if (mode != vbUser) {
        m_scale.left = 0;
        m_scale.top = 0;
    } else if (m_scale.width == 0) {
        Rect r = ClientPixels();
        m_scale.width = r.Width() * double(TwipsPerPixel);
        m_scale.height = r.Height() * double(TwipsPerPixel);
    }
}

// In a built-in mode, the width is the client width in twips divided by the twips of one unit of
// that mode.
double Form::ScaleWidth() const
{
    if (m_scale.mode == vbUser)
        return m_scale.width;
    return ClientPixels().Width() * double(TwipsPerPixel) / TwipsPerUnit(m_scale.mode, false);
}

double Form::ScaleHeight() const
{
    if (m_scale.mode == vbUser)
        return m_scale.height;
    return ClientPixels().Height() * double(TwipsPerPixel) / TwipsPerUnit(m_scale.mode, true);
}

// Before switching to user mode, the height is frozen at its current measure so only the width
// changes; SetScaleHeight does the same for the width.
void Form::SetScaleWidth(double width)
{
    if (m_scale.mode != vbUser)
        m_scale.height = ScaleHeight();
    m_scale.mode = vbUser;
    m_scale.width = width;
}

void Form::SetScaleHeight(double height)
{
    if (m_scale.mode != vbUser)
        m_scale.width = ScaleWidth();
    m_scale.mode = vbUser;
    m_scale.height = height;
}

// Converts through pixels: from the source mode to pixels, then to the target mode; user mode uses
// the form's own scale against the client width.
double Form::ScaleX(double value, int fromMode, int toMode) const
{
    Rect r = ClientPixels();
    double pixels = fromMode == vbUser ? UnitsToPixels(m_scale, value, false, false, r.Width())
                                       : value * TwipsPerUnit(fromMode, false) / TwipsPerPixel;
    return toMode == vbUser ? PixelsToUnits(m_scale, pixels, false, false, r.Width())
                            : pixels * TwipsPerPixel / TwipsPerUnit(toMode, false);
}

double Form::ScaleY(double value, int fromMode, int toMode) const
{
    Rect r = ClientPixels();
    double pixels = fromMode == vbUser ? UnitsToPixels(m_scale, value, true, false, r.Height())
                                       : value * TwipsPerUnit(fromMode, true) / TwipsPerPixel;
    return toMode == vbUser ? PixelsToUnits(m_scale, pixels, true, false, r.Height())
                            : pixels * TwipsPerPixel / TwipsPerUnit(toMode, true);
}

double Form::ToPixelsX(double units) const { return UnitsToPixels(m_scale, units, false, true, ClientPixels().Width()); }
double Form::ToPixelsY(double units) const { return UnitsToPixels(m_scale, units, true, true, ClientPixels().Height()); }

void Form::SetBackColor(uint32_t color)
{
    m_backColor = color;
    Refresh();
}

// Activates the form, then focuses the last active control, or the first tab stop if it can no
// longer take focus.
void Form::SetFocus()
{
    if (!m_hwnd)
        return;
    Desk().SetActiveWindow(m_hwnd);
    if (m_activeControl && m_activeControl->SetFocus())
        return;
    FirstFocus();
}

void Form::ZOrder(int position)
{
    if (m_hwnd)
        Desk().SetWindowPos(m_hwnd, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::Refresh()
{
    if (!m_hwnd)
        return;
    Desk().RedrawWindow(m_hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Windowless controls are painted by the form and by container controls, so all of these surfaces
// are invalidated.
void Form::InvalidateWindowless()
{
    if (m_hwnd)
        Desk().InvalidateRect(m_hwnd, nullptr, true);
    for (const auto& c : m_controls)
        if (c->IsContainer() && c->m_hwnd)
            Desk().InvalidateRect(c->m_hwnd, nullptr, true);
}

// ---- Focus and keys ----

void Form::NoteFocus(forms::Control* control) { m_activeControl = control; }

// Tries the last active control if it is visible and enabled, then the first tab stop, and finally
// the form itself.
void Form::FirstFocus()
{
    if (m_activeControl && m_activeControl->m_hwnd && Desk().IsWindowVisible(m_activeControl->m_hwnd)
        && Desk().IsWindowEnabled(m_activeControl->m_hwnd)) {
        Desk().SetFocus(m_activeControl->m_hwnd);
        return;
    }
    std::vector<forms::Control*> order = TabOrder();
    if (!order.empty())
        Desk().SetFocus(order.front()->m_hwnd);
    else if (m_hwnd)
        Desk().SetFocus(m_hwnd);
}

void Form::MoveFocus(forms::Control* from, bool backwards)
{
    std::vector<forms::Control*> order = TabOrder();
    if (order.empty())
        return;
    int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == from)
            at = i;
    forms::Control* next = nullptr;
    if (at >= 0) {
        // The order wraps: with three stops, forward from the last goes to the first, and backward
        // from the first goes (0 + 2) % 3 to the last.
        next = order[(at + (backwards ? n - 1 : 1)) % n];
    } else {
        // From a control outside the tab stops (a label): the first one after its tab index.
        int fromIndex = from ? from->m_tabIndex : -1;
        // From a label with tab index 4 and stops at indices 2, 5 and 7, forward gives 5 and
        // backward gives 2; with no stop before it, backward gives the last stop.
        next = order.front();
        if (backwards) {
            next = order.back();
            for (forms::Control* c : order)
                if (c->m_tabIndex < fromIndex)
                    next = c;
        } else {
            for (forms::Control* c : order)
                if (c->m_tabIndex > fromIndex) {
                    next = c;
                    break;
                }
        }
    }
    if (next)
        next->SetFocus();
}

// The first default button in collection order that is visible and enabled wins; CancelButton
// below follows the same rule.
forms::Control* Form::DefaultButton() const
{
    for (const auto& c : m_controls)
        if (c->IsDefaultButton() && c->m_hwnd && Desk().IsWindowVisible(c->m_hwnd) && Desk().IsWindowEnabled(c->m_hwnd))
            return c.get();
    return nullptr;
}

forms::Control* Form::CancelButton() const
{
    for (const auto& c : m_controls)
        if (c->IsCancelButton() && c->m_hwnd && Desk().IsWindowVisible(c->m_hwnd) && Desk().IsWindowEnabled(c->m_hwnd))
            return c.get();
    return nullptr;
}

bool Form::AccessKey(char ch)
{
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // "&&" is a literal ampersand and only the first single "&" counts: "Save && &Exit" has the
    // key E, and a trailing "&" marks nothing.
    auto marks = [ch](const std::string& caption) {
        for (size_t i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != '&')
                continue;
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            return std::toupper(static_cast<unsigned char>(caption[i + 1])) == ch;
        }
        return false;
    };
    // Candidates are checked in tab order first, then any remaining controls in collection order,
    // so the first match in that order gets the key.
    std::vector<forms::Control*> candidates = m_tabList;
    for (const auto& c : m_controls)
        if (std::find(candidates.begin(), candidates.end(), c.get()) == candidates.end())
            candidates.push_back(c.get());
    for (forms::Control* c : candidates) {
        if (!c->HasCaption() || !c->m_hwnd || !marks(c->m_caption))
            continue;
        if (!Desk().IsWindowVisible(c->m_hwnd) || !Desk().IsWindowEnabled(c->m_hwnd))
            continue;
        c->OnAccessKey();
        return true;
    }
    return false;
}

bool Form::RouteKeyDown(forms::Control* from, int& keyCode, int shift, bool alt)
{
    // Alt with a letter or digit, but not with Ctrl, tries an access key.
    if (alt && !(shift & vbCtrlMask)) {
        bool letter = (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9');
        if (letter && AccessKey(static_cast<char>(keyCode))) {
            // m_swallowChar makes RouteKeyPress drop the tab, return, escape or line-feed
            // character that the handled key produces next.
            m_swallowChar = true;
            return true;
        }
    }
    if (!alt && keyCode == static_cast<int>(VK_TAB) && !(shift & vbCtrlMask)) {
        MoveFocus(from, shift & vbShiftMask);
        m_swallowChar = true;
        return true;
    }
    // Return presses the default button unless the focused control keeps Return for itself; the
    // button gets the focus before it is pressed.
    if (!alt && keyCode == static_cast<int>(VK_RETURN) && !(from && from->WantsReturn())) {
        if (forms::Control* button = DefaultButton()) {
            m_swallowChar = true;
            button->SetFocus();
            button->Press();
            return true;
        }
    }
    if (!alt && keyCode == static_cast<int>(VK_ESCAPE)) {
        if (forms::Control* button = CancelButton()) {
            m_swallowChar = true;
            button->Press();
            return true;
        }
    }
    // An unhandled key clears the flag, so a later character is not dropped by mistake.
    m_swallowChar = false;
    // KeyPreview fires here only for keys coming from a control; the form's own keys fire its
    // handler from HandleMessage, so it is not called twice.
    if (m_keyPreview && from && Form_KeyDown) {
        Form_KeyDown(keyCode, shift);
        if (keyCode == 0)
            return true;
    }
    return false;
}

bool Form::RouteKeyPress(forms::Control* from, int& keyAscii)
{
    if (m_swallowChar) {
        m_swallowChar = false;
        // Only those four characters are dropped; any other character still goes through, and the
        // flag is cleared either way.
        if (keyAscii == 9 || keyAscii == 13 || keyAscii == 27 || keyAscii == 10)
            return true;
    }
    if (m_keyPreview && from && Form_KeyPress) {
        Form_KeyPress(keyAscii);
        if (keyAscii == 0)
            return true;
    }
    return false;
}

bool Form::RouteKeyUp(forms::Control* from, int& keyCode, int shift)
{
    if (m_keyPreview && from && Form_KeyUp) {
        Form_KeyUp(keyCode, shift);
        if (keyCode == 0)
            return true;
    }
    return false;
}

// ---- Menus ----

Menu* Form::FindMenuById(uint32_t id) const
{
    for (const auto& c : m_controls)
        if (auto* m = dynamic_cast<Menu*>(c.get()); m && m->CommandId() == id)
            return m;
    return nullptr;
}

void Form::RebuildMenuBar()
{
    // Borderless forms have no menu bar; only visible menus that sit directly on the form become
    // bar entries.
    if (!m_hwnd || m_borderStyle == 0)
        return;
    std::vector<Menu*> top;
    for (const auto& c : m_controls)
        if (auto* m = dynamic_cast<Menu*>(c.get()); m && !m->Container() && m->Visible())
            top.push_back(m);
    HMENU old = Desk().GetMenu(m_hwnd);
    if (top.empty()) {
        if (old) {
            Desk().SetMenu(m_hwnd, 0);
            Desk().DestroyMenu(old);
        }
        return;
    }
    HMENU bar = Desk().CreateMenu();
    for (Menu* m : top)
        m->AppendTo(bar);
    // The new bar is attached before the old one is destroyed, so the window never refers to a
    // destroyed menu.
    Desk().SetMenu(m_hwnd, bar);
    if (old)
        Desk().DestroyMenu(old);
}

void Form::PopupMenu(Menu& menu)
{
    if (!m_hwnd)
        return;
    HMENU popup = Desk().CreatePopupMenu();
    menu.AppendItemsTo(popup);
    Point at = Desk().CursorPos();
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, so the Click is fired
    // here after the popup is destroyed.
    UINT id = Desk().TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, m_hwnd);
    Desk().DestroyMenu(popup);
    if (Menu* chosen = FindMenuById(id))
        chosen->FireClick();
}

// ---- Messages ----

void Form::PaintBackground(gfx::Painter& painter, Rect client)
{
    // The background is filled first, then the windowless controls lying directly on the form are
    // drawn over it, all before Form_Paint runs.
    painter.FillRect(client, gfx::ResolveColor(m_backColor));
    for (const auto& c : m_controls)
        if (!c->m_container && c->IsWindowless() && c->m_visible)
            c->PaintControl(painter, c->PixelRect());
}

void Form::FireMouse(const std::function<void(int, int, double, double)>& handler, Message& msg, int button)
{
    if (!handler)
        return;
    Point p = LParamToPoint(msg.lParam);
    int shift = 0;
    if (Desk().GetKeyState(VK_SHIFT) < 0)
        shift |= vbShiftMask;
    if (Desk().GetKeyState(VK_CONTROL) < 0)
        shift |= vbCtrlMask;
    if (Desk().GetKeyState(VK_MENU) < 0)
        shift |= vbAltMask;
    // Pixel coordinates are converted into the form's ScaleMode units, with the user origin added
    // in user mode.
    handler(button, shift, ScaleX(p.x, vbPixels, m_scale.mode) + (m_scale.mode == vbUser ? m_scale.left : 0),
        ScaleY(p.y, vbPixels, m_scale.mode) + (m_scale.mode == vbUser ? m_scale.top : 0));
}

LRESULT Form::HandleMessage(Message& msg)
{
    HostWindow* window = m_window;
    if (!window)
        return 0;
    switch (msg.message) {
    case WM_NCCREATE:
        // The handle is recorded on the first message, so handlers running during creation already
        // see it.
        m_hwnd = msg.hwnd;
        return window->DefWindowProc(msg);
    case WM_NCDESTROY: {
        // Default processing runs first; only then is the host detached and the form told it has
        // lost its window.
        LRESULT r = window->DefWindowProc(msg);
        window->Detach();
        window->m_form = nullptr;
        WindowGone();
        return r;
    }
    case WM_PAINT: {
        PaintContext pc(*window);
        Rect client;
        Desk().GetClientRect(m_hwnd, client);
        pc.Painter().SetFont(m_font);
        PaintBackground(pc.Painter(), client);
        if (Form_Paint)
            Form_Paint();
        return 0;
    }
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area itself, so the erase is reported as done.
        return 1;
    case WM_CLOSE:
        // Closing goes through Unload so QueryUnload and Unload can cancel it; the default
        // handling, which would destroy the window directly, is not called.
        Unload(vbFormControlMenu);
        return 0;
    case WM_ACTIVATE: {
        LRESULT r = window->DefWindowProc(msg);
        if (LOWORD(msg.wParam) != WA_INACTIVE) {
            if (!Desk().IsIconic(m_hwnd)) {
                HWND focus = Desk().GetFocus();
                // On activation, focus is placed only if no control of this form holds it already.
                if (focus == 0 || focus == m_hwnd || Desk().GetTopLevel(focus) != m_hwnd)
                    FirstFocus();
            }
            if (Form_Activate)
                Form_Activate();
        } else if (Form_Deactivate) {
            Form_Deactivate();
        }
        return r;
    }
    case WM_SETFOCUS:
        if (m_activeControl && m_activeControl->m_hwnd && Desk().IsWindowVisible(m_activeControl->m_hwnd)
            && Desk().IsWindowEnabled(m_activeControl->m_hwnd))
            Desk().SetFocus(m_activeControl->m_hwnd);
        return 0;
    case WM_SIZE:
        if (Form_Resize)
            Form_Resize();
        return 0;
    case WM_COMMAND:
        // A zero lParam means the command came from a menu rather than from a child control.
        if (msg.lParam == 0)
            if (Menu* m = FindMenuById(LOWORD(msg.wParam))) {
                m->FireClick();
                return 0;
            }
        return window->DefWindowProc(msg);
    case WM_INITMENUPOPUP:
        return window->DefWindowProc(msg);
    case WM_LBUTTONDOWN:
        m_mouseDownInside = true;
        // Capture makes the button-up arrive even outside the form, and Click fires only when the
        // press started on the form.
        Desk().SetCapture(m_hwnd);
        FireMouse(Form_MouseDown, msg, vbLeftButton);
        return 0;
    case WM_RBUTTONDOWN:
        FireMouse(Form_MouseDown, msg, vbRightButton);
        return 0;
    case WM_LBUTTONUP:
        if (Desk().GetCapture() == m_hwnd)
            Desk().ReleaseCapture();
        FireMouse(Form_MouseUp, msg, vbLeftButton);
        // m_hwnd is checked again because the MouseUp handler may have unloaded the form.
        if (m_mouseDownInside && m_hwnd) {
            m_mouseDownInside = false;
            if (Form_Click)
                Form_Click();
        }
        return 0;
    case WM_RBUTTONUP:
        FireMouse(Form_MouseUp, msg, vbRightButton);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Form_DblClick)
            Form_DblClick();
        return 0;
    case WM_MOUSEMOVE: {
        int buttons = (msg.wParam & MK_LBUTTON ? vbLeftButton : 0) | (msg.wParam & MK_RBUTTON ? vbRightButton : 0);
        FireMouse(Form_MouseMove, msg, buttons);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        int key = static_cast<int>(msg.wParam);
        int shift = (Desk().GetKeyState(VK_SHIFT) < 0 ? vbShiftMask : 0) | (Desk().GetKeyState(VK_CONTROL) < 0 ? vbCtrlMask : 0)
            | (Desk().GetKeyState(VK_MENU) < 0 ? vbAltMask : 0);
        bool alt = msg.message == WM_SYSKEYDOWN || (shift & vbAltMask);
        // The form itself has focus here, so RouteKeyDown gets no control and skips KeyPreview;
        // Form_KeyDown then fires once, below.
        if (RouteKeyDown(nullptr, key, shift, alt))
            return 0;
        if (Form_KeyDown)
            Form_KeyDown(key, shift);
        // System keys the handler did not zero go to default handling, so Alt shortcuts of the
        // window keep working.
        if (msg.message == WM_SYSKEYDOWN && key != 0 && m_window)
            return m_window->DefWindowProc(msg);
        return 0;
    }
    case WM_CHAR: {
        int ch = static_cast<unsigned char>(msg.wParam);
        if (RouteKeyPress(nullptr, ch))
            return 0;
        if (Form_KeyPress)
            Form_KeyPress(ch);
        return 0;
    }
    case WM_KEYUP: {
        int key = static_cast<int>(msg.wParam);
        if (Form_KeyUp)
            Form_KeyUp(key, 0);
        return 0;
    }
    case WM_DROPFILES: {
        HDROP drop = static_cast<HDROP>(msg.wParam);
        std::vector<std::string> files;
        for (uint32_t i = 0; i < Desk().DragQueryFileCount(drop); ++i)
            files.push_back(Desk().DragQueryFile(drop, i));
        Point p;
        Desk().DragQueryPoint(drop, p);
        // The drop handle is released before the event, so the handler sees only the copied names
        // and point.
        Desk().DragFinish(drop);
        if (Form_OLEDragDrop)
            Form_OLEDragDrop(files, vbLeftButton, 0, ScaleX(p.x, vbPixels, m_scale.mode), ScaleY(p.y, vbPixels, m_scale.mode));
        return 0;
    }
    default:
        return window->DefWindowProc(msg);
    }
}

} // namespace forms
