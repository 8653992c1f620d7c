#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/peers.h"
#include "platform/ui/win32/win32announcer.h"
#include "platform/ui/win32/win32peer.h"

// The top-level window of a form: client area of the form's client size, outer frame at its
// designed place. It knows the native window made for each of its controls, and sends the
// buttons' clicks to the dispatcher.
class TWin32FormPeer : public TWin32Peer<TFormPeer> {
public:
    TWin32FormPeer(const TForm& form, HICON icon, HICON smallIcon, TEventDispatcher& events);

    // Records the window and the peer made for a control on this one.
    void Adopt(const TControl& control, HWND window, TControlPeer& peer) {
        controls_.push_back({&control, window, &peer, nullptr});
    }
    // The same for a button, whose clicks the window then sends to the dispatcher.
    void Adopt(TBitBtn& button, HWND window, TControlPeer& peer) {
        controls_.push_back({&button, window, &peer, &button});
    }

    // The peer adopted for the control; null for none.
    TControlPeer* PeerOf(const TControl* control) const;

    void SetTabOrder(std::span<TControl* const> tabOrder) override;
    void Show(TControl* firstFocus) override;
    void Announce(const std::string& text) override { announcer_->Announce(text); }
    // The window's messages, from its window procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // A control's window on this one; Button is the control when it is a button.
    struct TChild {
        const TControl* Control;
        HWND Window;
        TControlPeer* Peer;
        TBitBtn* Button;
    };

    const TChild* ChildOf(const TControl* control) const;
    HWND WindowOf(const TControl* control) const;
    TBitBtn* ButtonOf(HWND window) const;
    void RestoreFocus();

    TEventDispatcher& events_;
    // A child of the window, made with it and destroyed before it.
    std::unique_ptr<TWin32Announcer> announcer_;
    std::vector<TChild> controls_;
    HWND firstFocus_ = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
};
