#pragma once

#include <QPointer>
#include <utility>
#include <vector>

#include "platform/ui/peers.h"
#include "platform/ui/qt/qtannouncer.h"
#include "platform/ui/qt/qtpeer.h"
#include "platform/ui/qt/qtformwindow.h"

class TEventDispatcher;
class TForm;

// The window of a form. It knows the widget made for each of the form's controls, and where
// the user's actions on them go.
class TQtFormPeer : public TQtPeer<TFormPeer, TQtFormWindow> {
public:
    TQtFormPeer(const TForm& form, TEventDispatcher& events);

    TQtFormWindow* Window() const { return Widget(); }
    TEventDispatcher& Events() const { return events_; }

    // Places a new widget for the control on the window, taking the focus only if the control can.
    void Adopt(const TControl& control, QWidget* widget);

    // The widget adopted for the control; null for none.
    QWidget* WidgetOf(const TControl* control) const;

    void SetTabOrder(std::span<TControl* const> tabOrder) override;
    void Show(TControl* firstFocus) override;
    void Announce(const std::string& text) override;

private:
    const TForm& form_;
    TEventDispatcher& events_;
    // A child of the window, which goes with it.
    QPointer<TQtAnnouncer> announcer_;
    std::vector<std::pair<const TControl*, QPointer<QWidget>>> widgets_;
};
