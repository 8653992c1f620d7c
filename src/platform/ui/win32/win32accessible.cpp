/*
 * Answers WM_GETOBJECT with a COM object that wraps the window's standard accessible object and
 * puts the control's own name, description and role in front of it. The first matching question
 * makes the wrapper, and later ones reuse it. The wrapper counts its references and reads the
 * texts through a plain pointer, so the destructor of the texts cuts that pointer before it gives
 * up its own reference. A client that still holds the wrapper then gets the standard answers.
 */
#include "platform/ui/win32/win32accessible.h"

#include <oleacc.h>

#include <new>

#include "platform/ui/win32/win32text.h"

namespace {

// The texts describe the window's object as a whole; a question about a numbered child inside it,
// such as child 1, goes on to the standard object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// On success the caller owns the string and frees it with SysFreeString; on failure it gets null.
HRESULT TextOf(const std::string& text, BSTR* result) {
    try {
        *result = SysAllocString(Utf8ToUtf16(text).c_str());
    } catch (...) {
        // Out of memory, or a text longer than Windows takes: nothing crosses into COM.
        *result = nullptr;
    }
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// The window's standard client object, with the name, description and role of the texts while
// their window lives. Once it has gone, the standard object answers alone.
class TWin32AccessibleObject final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object without an AddRef; the last Release
    // gives it back.
    TWin32AccessibleObject(IAccessible* standard, const TWin32AccessibleTexts* texts)
        : standard_(standard), texts_(texts) {}

    // Afterwards the texts may be destroyed, since each getter tests the pointer before it reads
    // them.
    void Disconnect() { texts_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three ids.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Such as IEnumVARIANT and IOleWindow, which the standard object offers.
        return standard_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local, because after the delete below references_ can no
        // longer be read.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: the texts' own where they have them.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // With the name "Total", a question about the window itself gets "Total"; a question about
        // child 1, or one asked while the name is empty, gets the standard object's answer.
        if (texts_ != nullptr && IsSelf(child) && !texts_->Name().empty()) return TextOf(texts_->Name(), name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (texts_ != nullptr && IsSelf(child) && !texts_->Description().empty()) {
            return TextOf(texts_->Description(), description);
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (texts_ != nullptr && IsSelf(child) && texts_->Role() != 0) {
            role->vt = VT_I4;
            role->lVal = texts_->Role();
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }

    // IAccessible: the standard object's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** result) override {
        return standard_->get_accChild(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // The first reference belongs to the TWin32AccessibleTexts that makes the object; clients add
    // their own.
    LONG references_ = 1;
    IAccessible* standard_;
    // Not owned; null once Disconnect has run.
    const TWin32AccessibleTexts* texts_;
};

TWin32AccessibleTexts::~TWin32AccessibleTexts() {
    if (object_ != nullptr) {
        // Disconnect must come first: Release deletes the object if no client holds it, and a
        // client that does must not reach these texts again.
        object_->Disconnect();
        object_->Release();
    }
}

void TWin32AccessibleTexts::SetDescription(HWND window, const std::string& description) {
    description_ = description;
    // Sent after the text is stored, since a listener may ask for the description at once. It
    // names the same object id that Answer accepts, so that question finds this object.
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, objectId_, CHILDID_SELF);
}

LRESULT TWin32AccessibleTexts::Answer(HWND window, WPARAM wParam, LPARAM lParam) {
    // Object ids are signed 32-bit numbers and the standard ones are negative. The cast drops the
    // upper half of a 64-bit lParam, so OBJID_CLIENT matches as -4 even if it arrives as
    // 0xFFFFFFFC without sign extension.
    if (static_cast<LONG>(lParam) != objectId_) return 0;
    if (object_ == nullptr) {
        IAccessible* standard = nullptr;
        if (FAILED(
                CreateStdAccessibleObject(window, objectId_, IID_IAccessible, reinterpret_cast<void**>(&standard)))) {
            return 0;
        }
        object_ = new (std::nothrow) TWin32AccessibleObject(standard, this);
        // No wrapper has taken over the standard object here, so its reference is given back by
        // hand.
        if (object_ == nullptr) {
            standard->Release();
            return 0;
        }
    }
    // The result holds what the client needs by a reference of its own; the one from construction
    // stays with object_ for the next question.
    return LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object_));
}
