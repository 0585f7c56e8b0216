/*
 * Gives a control the name that assistive programs read out, and a toggle the role and state of a
 * check box as well. Give subclasses the control; Answer catches the request for its client object
 * and replies with a NamedObject wrapped round the system's standard one. NamedObject answers for
 * the control itself where it has something to say and passes other calls on. The Spoken record
 * belongs to the subclass and is freed when the control is destroyed.
 */
#include "AccessibleName.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "EditText.h"

namespace san8::win {

namespace {

// Together with the procedure Answer this identifies the subclass on a control, so setting and
// removing must use the same value.
constexpr UINT_PTR kSubclassId = 0x5A38;

// The string stays the caller's and is read at each query: a later change to it is spoken, and it
// must outlive the control and the accessible objects made for it. A null or empty name falls back
// to the control's own text.
struct Spoken {
  const std::wstring* name;
  bool toggle;
};

// Requests for any other child are left to the system's object.
bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's accessible object of the control, with the name, role and state said right;
// everything else is the system's.
class NamedObject final : public IAccessible {
 public:
  // Takes over the caller's reference to system without adding one. The new object starts with a
  // count of 1, which belongs to whoever made it.
  NamedObject(IAccessible* system, HWND control, const Spoken& spoken)
      : system_(system), control_(control), spoken_(spoken) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IDispatch is answered here too; otherwise a client asking for it would be handed the
    // system's object and leave this one.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Enumerating children and the like are the system's.
    return system_->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local, because references_ is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return system_->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
  }

  // IAccessible: what is said right.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!Self(child) || name == nullptr) return system_->get_accName(child, name);
    // The text is looked up at each call, so it follows changes of the name and of the control.
    // The caller frees the string, as COM has it.
    const std::wstring text =
        spoken_.name != nullptr && !spoken_.name->empty() ? *spoken_.name : TextOf(control_);
    *name = ::SysAllocString(text.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    wchar_t type[32] = {};
    ::GetClassNameW(control_, type, 32);
    // The window class decides, compared without regard to case: only a combo box gives its text
    // as the value.
    if (Self(child) && value != nullptr && ::lstrcmpiW(type, WC_COMBOBOXW) == 0) {
      // A tactic's level: the item chosen.
      *value = ::SysAllocString(TextOf(control_).c_str());
      return *value != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!Self(child) || !spoken_.toggle || role == nullptr) {
      return system_->get_accRole(child, role);
    }
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_CHECKBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    // The system is asked first and the flags below are added to its answer, so what it reports,
    // such as an unavailable control, is kept.
    const HRESULT result = system_->get_accState(child, state);
    if (!Self(child) || !spoken_.toggle || state == nullptr || FAILED(result)) return result;
    // Flags can only be added to a number, so an answer of another kind is replaced by 0.
    if (state->vt != VT_I4) {
      state->vt = VT_I4;
      state->lVal = 0;
    }
    // The control is asked each time, so there is no second copy of the check mark to keep in
    // step.
    if (::SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      state->lVal |= STATE_SYSTEM_CHECKED;
    }
    state->lVal |= STATE_SYSTEM_FOCUSABLE;
    if (::GetFocus() == control_) state->lVal |= STATE_SYSTEM_FOCUSED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    // The click is posted, not sent: the client gets its answer without waiting for what the click
    // sets off, such as a dialog.
    if (Self(child) && spoken_.toggle) {
      ::PostMessageW(control_, BM_CLICK, 0, 0);
      return S_OK;
    }
    return system_->accDoDefaultAction(child);
  }

  // IAccessible: the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return system_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return system_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return system_->get_accHelp(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return system_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return system_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return system_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
    return system_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return system_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return system_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  // Private, so that the object ends only through Release; it gives back the reference taken over
  // in the constructor.
  ~NamedObject() { system_->Release(); }

  IAccessible* system_;
  HWND control_;
  // A copy, since a client may hold this object after the control and its own record are gone.
  Spoken spoken_;
  ULONG references_ = 1;
};

LRESULT CALLBACK Answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR data) {
  auto* spoken = reinterpret_cast<Spoken*>(data);
  // Object ids are 32-bit and OBJID_CLIENT is negative. Cutting both sides to LONG makes them
  // match whether or not the 64-bit lParam carries the sign in its upper half.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
    IAccessible* system = nullptr;
    // If this fails, the message goes on to the default handling and the control answers as it
    // would without a name.
    if (SUCCEEDED(::CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&system)))) {
      auto* named = new NamedObject(system, control, *spoken);
      const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, named);
      // LresultFromObject holds a reference of its own while it needs the object, so the first one
      // is given back here. Had it failed, this would end the object and release system with it.
      named->Release();
      return result;
    }
  }
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(control, Answer, kSubclassId);
    // WM_NCDESTROY is the last message a window gets, so nothing reads the record after this; the
    // message itself still goes on below.
    delete spoken;
  }
  return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// The new record passes to the subclass, and Answer deletes it. Call this on the thread that owns
// the control, since SetWindowSubclass does not work across threads.
void AccessibleName::Give(HWND control, const std::wstring* name, bool toggle) {
  ::SetWindowSubclass(control, Answer, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(new Spoken{name, toggle}));
}

}  // namespace san8::win
